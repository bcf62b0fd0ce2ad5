// The cost of building the start-up context: the build alone, and the build
// as start-up pays for it, on a thread of its own that is created and joined
// once. Time covers the build only; releasing the context is left out, since
// the shell keeps it for the life of the process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "bench/allocation_counter.hpp"
#include "context/build_startup_context.hpp"
#include "shell/runtime/fatal.hpp"
#include "shell/runtime/named_thread.hpp"
#include "src/lib.hpp"

namespace {

// As long as the application's thread name, so its allocation is the same.
constexpr const char* kBuilderThreadName = "bench-creating-generated-context";

shell::StartupContext buildAlone() {
  return tolvark::buildStartupContext(tolvark::emptyStaticAssetTable());
}

shell::StartupContext buildOnThread() {
  shell::ThreadSettings settings;
  settings.setName(std::string(kBuilderThreadName)).setStackSize(tolvark::kContextThreadStackSize);
  auto job = [assets = tolvark::emptyStaticAssetTable()]() mutable {
    return tolvark::buildStartupContext(std::move(assets));
  };
  auto thread = shell::require(
      shell::spawnThread<shell::StartupContext>(std::move(settings), std::move(job)));
  return shell::require(std::move(thread).join());
}

// Times each build and counts the heap allocations made during it.
template <shell::StartupContext (*Build)()>
void measureBuilds(benchmark::State& state) {
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::allocationCount();
    const auto start = std::chrono::steady_clock::now();
    shell::StartupContext context = Build();
    const auto end = std::chrono::steady_clock::now();
    allocations += bench::allocationCount() - before;
    benchmark::DoNotOptimize(context);
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["allocs_per_build"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

BENCHMARK(measureBuilds<buildAlone>)->Name("buildStartupContext")->UseManualTime();
BENCHMARK(measureBuilds<buildOnThread>)->Name("buildStartupContext/on_thread")->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
