// Outcomes of the renderer's loading and set-up calls: a value, or one line
// that says what failed and where, for the caller to show or log.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace nw::gfx {

struct Error {
  std::string message;
};

template <class T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  // Empty when ok().
  const std::string& error() const {
    static const std::string none;
    return ok() ? none : std::get<1>(v_).message;
  }

 private:
  std::variant<T, Error> v_;
};

// A result with no value: empty message means success.
class Status {
 public:
  Status() = default;
  Status(Error error) : message_(std::move(error.message)) {}
  bool ok() const { return message_.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return message_; }

 private:
  std::string message_;
};

}  // namespace nw::gfx
