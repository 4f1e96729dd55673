// Timed routines as C++20 coroutines, owned by a behaviour:
//   Routine Door::timerDooropen() { co_await wait_seconds(1); ... }
// They wait seconds of game time, one frame, the end of the frame or another
// routine, and stop when their object is destroyed or deactivated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace nw {

class Behaviour;

enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame, Routine, Until, RealSeconds };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;          // game time (or real time) to resume at
    uint64_t frame = 0;        // frame in which the wait began
    uint64_t routine_id = 0;   // routine being waited for
    std::function<bool()> predicate;
    std::exception_ptr error;
    class World* world = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { if (h_) h_.destroy(); h_ = o.h_; o.h_ = {}; }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { if (h_) h_.destroy(); }
  Handle release() { Handle h = h_; h_ = {}; return h; }

 private:
  Handle h_;
};

// Names a running routine; it can be stopped or waited for.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

double routine_clock(class World& w, bool real_time);
uint64_t routine_frame(class World& w);

struct WaitSeconds {
  double seconds;
  bool real_time = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = real_time ? WaitKind::RealSeconds : WaitKind::Seconds;
    p.until = routine_clock(*p.world, real_time) + seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitFrame {
  WaitKind kind;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = kind;
    h.promise().frame = routine_frame(*h.promise().world);
  }
  void await_resume() const noexcept {}
};

struct WaitRoutine {
  RoutineHandle target;
  bool await_ready() const noexcept { return target.id == 0; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Routine;
    h.promise().routine_id = target.id;
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

// Seconds of game time: a time scale of 0 holds the routine.
inline WaitSeconds wait_seconds(double s) { return {s, false}; }
// Seconds of real time, whatever the time scale.
inline WaitSeconds wait_real_seconds(double s) { return {s, true}; }
inline WaitFrame next_frame() { return {WaitKind::NextFrame}; }
inline WaitFrame end_of_frame() { return {WaitKind::EndOfFrame}; }
inline WaitRoutine wait_for(RoutineHandle h) { return {h}; }
inline WaitUntil wait_until(std::function<bool()> p) { return {std::move(p)}; }

}  // namespace nw
