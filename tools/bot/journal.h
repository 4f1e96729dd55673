// What the bot did and saw, one JSON line per event ({"t": seconds, "event": ...}),
// kept for the caller and printed as it happens when an output is set.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace nwbot {

class Journal {
 public:
  void set_output(std::ostream* out) { out_ = out; }
  void note(double t, const std::string& event, nlohmann::json extra = nlohmann::json::object()) {
    extra["t"] = std::round(t * 100) / 100;
    extra["event"] = event;
    entries_.push_back(extra);
    if (out_) *out_ << extra.dump() << "\n" << std::flush;
  }
  const std::vector<nlohmann::json>& entries() const { return entries_; }
  // The entries of one kind of event.
  std::vector<nlohmann::json> of(const std::string& event) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : entries_)
      if (e["event"] == event) out.push_back(e);
    return out;
  }

 private:
  std::ostream* out_ = nullptr;
  std::vector<nlohmann::json> entries_;
};

}  // namespace nwbot
