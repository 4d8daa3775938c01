#include "runtime/media/SdlMixer.h"

#include "runtime/media/SilentMixer.h"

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
