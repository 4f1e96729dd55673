// Cost of the frame's dispatch: ticking behaviours and resuming routines.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/core/core.h"

namespace {

struct Ticker : nw::Behaviour {
  NW_TYPE(Ticker, nw::Behaviour)
  float t = 0;
  void update() override { t += time().delta(); }
};

struct Waiter : nw::Behaviour {
  NW_TYPE(Waiter, nw::Behaviour)
  int n = 0;
  nw::Routine loop() {
    while (true) {
      ++n;
      co_await nw::next_frame();
    }
  }
};

void BM_BehaviourTick(benchmark::State& st) {
  nw::World w;
  for (int i = 0; i < 1000; ++i) w.create("t").add_component<Ticker>();
  w.frame(0.001f);
  for (auto _ : st) w.frame(0.001f);  // less than a physics step: ticks only
}

void BM_RoutineResume(benchmark::State& st) {
  nw::World w;
  for (int i = 0; i < 1000; ++i) {
    auto& wt = w.create("w").add_component<Waiter>();
    wt.start_routine(wt.loop());
  }
  w.frame(0.001f);
  for (auto _ : st) w.frame(0.001f);
}

// The world with nothing in it, to subtract the frame's fixed cost.
void BM_EmptyFrame(benchmark::State& st) {
  nw::World w;
  w.frame(0.001f);
  for (auto _ : st) w.frame(0.001f);
}

BENCHMARK(BM_BehaviourTick);
BENCHMARK(BM_RoutineResume);
BENCHMARK(BM_EmptyFrame);

struct FigureReporter : benchmark::ConsoleReporter {
  double empty = 0, tick = 0, resume = 0;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (auto& r : runs) {
      double ns = r.GetAdjustedRealTime();
      if (r.benchmark_name() == "BM_EmptyFrame") empty = ns;
      if (r.benchmark_name() == "BM_BehaviourTick") tick = ns;
      if (r.benchmark_name() == "BM_RoutineResume") resume = ns;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  FigureReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  // Both workloads run with 1000 items per frame; the empty frame's cost is taken off.
  std::printf("\n");  // the console reporter leaves a colour code open
  std::printf("figure behaviour_tick %.2f ns\n", (rep.tick - rep.empty) / 1000.0);
  std::printf("figure routine_resume %.2f ns\n", (rep.resume - rep.empty) / 1000.0);
  return 0;
}
