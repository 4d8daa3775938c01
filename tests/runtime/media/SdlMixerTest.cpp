#include "runtime/media/SdlMixer.h"

#include "runtime/media/SilentMixer.h"
#include "runtime/stage/Scheduler.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace brisalm::media {
namespace {

TEST(OpenAudioMixer, DummyDriverOpensTheDeviceAndPlaysASoundToItsEnd) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::internal::CaptureStderr();
    auto mixer = openAudioMixer();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(dynamic_cast<SdlMixer*>(mixer.get()), nullptr);

    mixer->setVolume(0.3);
    ASSERT_GT(
        mixer->play(std::make_shared<Sound>(Sound::fromSamples(std::vector<float>(441, 0.5f), 1, 44100))),
        0u);
    // The device's callback on SDL's thread mixes the sound away; the deadline only guards a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (mixer->playingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(mixer->playingCount(), 0u);
    EXPECT_DOUBLE_EQ(mixer->volume(), 0.3);
}

// SDL's thread asks for no buffers while nothing plays: the device rests from the start, runs
// while a sound plays and rests again at the first idle turn after the last sound ends.
TEST(OpenAudioMixer, DeviceRestsWhileNothingPlays) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = SdlMixer::open(error);
    ASSERT_NE(mixer, nullptr) << error;
    EXPECT_TRUE(mixer->paused());
    EXPECT_EQ(mixer->play(nullptr), 0u);
    EXPECT_TRUE(mixer->paused()); // nothing to play: no reason to wake the device
    ASSERT_GT(
        mixer->play(std::make_shared<Sound>(Sound::fromSamples(std::vector<float>(44100, 0.5f), 1, 44100))),
        0u);
    EXPECT_FALSE(mixer->paused());
    mixer->idle();
    EXPECT_FALSE(mixer->paused()); // still playing
    mixer->stopAll();
    mixer->idle();
    EXPECT_TRUE(mixer->paused());
    ASSERT_GT(
        mixer->play(std::make_shared<Sound>(Sound::fromSamples(std::vector<float>(441, 0.5f), 1, 44100))),
        0u);
    EXPECT_FALSE(mixer->paused());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (mixer->playingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    mixer->idle();
    EXPECT_TRUE(mixer->paused()); // the sound ended on SDL's thread, which kept mixing it until then
}

std::shared_ptr<Sound> tone(std::size_t frames) {
    return std::make_shared<Sound>(Sound::fromSamples(std::vector<float>(frames, 0.5f), 1, 44100));
}

// Real time, for SDL's thread to mix what plays away; the deadline only guards a hang.
void waitUntilSilent(const Mixer& mixer) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (mixer.playingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Even paused, SDL's thread wakes for every buffer of silence: the device closes after a second
// of it, on the loop's scheduler (here a virtual clock), and opens again at the next sound, which
// plays with the mixer's state as it was.
TEST(OpenAudioMixer, DeviceClosesAfterASecondOfSilenceAndOpensAgainForTheNextSound) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = SdlMixer::open(error);
    ASSERT_NE(mixer, nullptr) << error;
    Scheduler scheduler;
    mixer->keepTimeOn(scheduler);
    EXPECT_TRUE(mixer->deviceOpen());
    scheduler.advance(999);
    EXPECT_TRUE(mixer->deviceOpen());
    scheduler.advance(2);
    EXPECT_FALSE(mixer->deviceOpen()); // silent from the start
    EXPECT_FALSE(scheduler.nextDue()); // and nothing more to time

    mixer->setVolume(0.4);
    ASSERT_GT(mixer->play(tone(4410)), 0u); // 100 ms
    EXPECT_TRUE(mixer->deviceOpen());
    EXPECT_FALSE(mixer->paused());
    waitUntilSilent(*mixer);
    EXPECT_EQ(mixer->playingCount(), 0u);
    scheduler.advance(1099);
    EXPECT_TRUE(mixer->deviceOpen());
    scheduler.advance(2);
    EXPECT_FALSE(mixer->deviceOpen()); // a second after the sound's end

    ASSERT_GT(mixer->play(tone(441)), 0u);
    EXPECT_TRUE(mixer->deviceOpen());
    waitUntilSilent(*mixer);
    EXPECT_EQ(mixer->playingCount(), 0u); // the reopened device's callback played it
    EXPECT_DOUBLE_EQ(mixer->volume(), 0.4);

    // A long sound keeps the device open while it plays; stopped early, the second counts from
    // the stop.
    ASSERT_GT(mixer->play(tone(44100 * 60)), 0u);
    scheduler.advance(2000);
    EXPECT_TRUE(mixer->deviceOpen());
    mixer->stopAll();
    scheduler.advance(999);
    EXPECT_TRUE(mixer->deviceOpen());
    scheduler.advance(2);
    EXPECT_FALSE(mixer->deviceOpen());
    EXPECT_FALSE(scheduler.nextDue());
}

TEST(OpenAudioMixer, UnknownDriverFallsBackToSilenceWithOneLineOnStderr) {
    ::setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    testing::internal::CaptureStderr();
    auto mixer = openAudioMixer();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(dynamic_cast<SilentMixer*>(mixer.get()), nullptr);
    EXPECT_EQ(err.rfind("brisalm: no audio device (", 0), 0u) << err;
    EXPECT_TRUE(err.ends_with("), sound is off\n")) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

} // namespace
} // namespace brisalm::media
