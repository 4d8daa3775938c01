// The audio device closes after a second of silence, so the first sound after a quiet spell waits
// for it to open again: the time from `play` to the device open and its callback having mixed the
// sound (one frame long: it ends in the first buffer), against a 30 ms goal. On SDL's default
// driver where it opens, else on its dummy driver, which paces its buffers as a device would.
#include "runtime/media/SdlMixer.h"
#include "runtime/stage/Scheduler.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace brisalm::media {
namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<SdlMixer> openDefaultOrDummy() {
    std::string error;
    if (auto mixer = SdlMixer::open(error)) {
        return mixer;
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return SdlMixer::open(error);
}

void BM_FirstSoundAfterTheDeviceClosed(benchmark::State& state) {
    auto mixer = openDefaultOrDummy();
    if (!mixer) {
        state.SkipWithError("no audio device, not even SDL's dummy one");
        return;
    }
    state.SetLabel(SdlMixer::driver());
    Scheduler scheduler; // virtual: the second of silence passes at once
    mixer->keepTimeOn(scheduler);
    const auto blip = std::make_shared<Sound>(Sound::fromSamples({0.0f}, 1, 44100));
    for (auto _ : state) {
        scheduler.advance(1001);
        if (mixer->deviceOpen()) {
            state.SkipWithError("the device did not close after a second of silence");
            return;
        }
        const auto start = Clock::now();
        mixer->play(blip);
        while (mixer->playingCount() > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
// Each iteration also waits for the device to close, which takes up to a buffer's length (SDL's
// thread ends after its wait): a fixed count keeps the run short.
BENCHMARK(BM_FirstSoundAfterTheDeviceClosed)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brisalm::media
