/*
 * Passes a script's routine, delayed-call, clock, random and log requests on to the world that its
 * object belongs to, naming the script as owner where one script's work must be told from
 * another's. No state is kept here. The component must already be attached to an object, since
 * world() goes through that object.
 */
#include "platform/core/behaviour.h"

#include "platform/core/world.h"

namespace nw {

RoutineHandle Behaviour::start_routine(Routine r, const char* name) {
  return world().start_routine(*this, std::move(r), name);
}
void Behaviour::stop_routine(RoutineHandle h) { world().stop_routine(h); }
void Behaviour::stop_routine(std::string_view name) { world().stop_routines(*this, name); }
void Behaviour::stop_all_routines() { world().stop_routines(*this); }

// The rate of -1 marks a single call; the repeating form passes the caller's rate instead.
void Behaviour::invoke(std::string_view op, float delay) { world().invoke(*this, op, delay, -1); }
void Behaviour::invoke_repeating(std::string_view op, float delay, float rate) {
  world().invoke(*this, op, delay, rate);
}
void Behaviour::cancel_invoke() { world().cancel_invoke(*this); }
void Behaviour::cancel_invoke(std::string_view op) { world().cancel_invoke(*this, op); }
bool Behaviour::is_invoking(std::string_view op) const { return world().is_invoking(*this, op); }

GameTime& Behaviour::time() const { return world().time(); }
Random& Behaviour::random() const { return world().random(); }
void Behaviour::debug_log(std::string_view text) const { world().log().debug(text); }

void start_routine_for(Component& owner, Routine routine, const char* name) {
  // For an owner that is not a Behaviour the routine is dropped without being started or reported.
  if (auto* b = dynamic_cast<Behaviour*>(&owner)) b->start_routine(std::move(routine), name);
}

double routine_clock(World& w, bool real_time) { return real_time ? w.time().unscaled_time() : w.time().time(); }
uint64_t routine_frame(World& w) { return w.time().frame_count(); }

}  // namespace nw
