// A long run of random taps on the packaged app, a frame between taps: the memory the app holds
// must not grow with the number of taps. Each tap from the main screen on asks for storage
// permission and many open links, so a record kept per request would show here.
//   heapGrowthKB  heap in use after the run less heap in use before it, the app still running
//   peakRssMB     the process's peak resident memory so far (the runs go from short to long)
#include "app/HeadlessDriver.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <random>
#include <sys/resource.h>

namespace brisalm {
namespace {

double heapInUseKb() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

constexpr std::int64_t networkTurnEvery = 1'000;
constexpr double networkWaitMs = 10'000;

void BM_RandomTaps(benchmark::State& state) {
    const auto taps = state.range(0);
    for (auto _ : state) {
        app::HeadlessDriver driver({BRISALM_PACKAGE_DIR, ""});
        driver.start();
        driver.tick(93); // the main screen
        std::mt19937 random(7);
        std::uniform_real_distribution<double> x(0, driver.stage().settings().width);
        std::uniform_real_distribution<double> y(0, driver.stage().settings().height);
        double before = heapInUseKb();
        for (std::int64_t i = 1; i <= taps; ++i) {
            driver.tap({x(random), y(random)});
            driver.tick(1);
            // The window's loop runs the network at every turn; the virtual clock never does, so
            // probes and downloads that taps on video buttons start would otherwise pile up.
            if (i % networkTurnEvery == 0 || i == taps) {
                driver.await(networkWaitMs);
            }
        }
        state.counters["heapGrowthKB"] = heapInUseKb() - before;
        state.counters["peakRssMB"] = peakRssMb();
        state.counters["permissions"] =
            static_cast<double>(driver.application().storagePermissionRequestCount());
        state.counters["linksOpened"] = static_cast<double>(driver.application().opener().openedCount());
    }
    state.SetItemsProcessed(state.iterations() * taps);
}

// One run each: the figures are memory, which repetitions would not change.
BENCHMARK(BM_RandomTaps)->Arg(20'000)->Arg(200'000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace brisalm
