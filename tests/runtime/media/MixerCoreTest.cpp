/*
 * Drives MixerCore without an audio device: tests start sounds, pull interleaved stereo blocks
 * through mix and compare the samples. The core keeps each channel's position between blocks, so
 * the order of calls matters: a play, stop or volume change shows in the blocks mixed after it.
 * Mixing is also what moves sounds forward and ends them, which playingCount then reflects. The
 * last test runs mix on a second thread against play, setVolume and stopAll.
 */
#include "runtime/media/MixerCore.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace brisalm::media {
namespace {

// A sound at this rate gives one output frame per source frame, so expected values can be read
// straight off its samples.
constexpr int rate = MixerCore::defaultOutputRate;

std::shared_ptr<const Sound> constant(float value, std::size_t frames, int sampleRate = rate) {
    return std::make_shared<Sound>(Sound::fromSamples(std::vector<float>(frames, value), 1, sampleRate));
}

std::shared_ptr<const Sound> stereo(float left, float right, std::size_t frames) {
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        samples.push_back(left);
        samples.push_back(right);
    }
    return std::make_shared<Sound>(Sound::fromSamples(std::move(samples), 2, rate));
}

class MixerCoreTest : public testing::Test {
protected:
    // One mixed block, as the audio callback would get it.
    std::vector<float> block(std::size_t frames) {
        // Two floats per frame, left then right. 7.0 lies outside the range of -1 to 1 that mix
        // may produce, so a leftover can't pass for a mixed sample.
        std::vector<float> out(2 * frames, 7.0f); // garbage that mix must overwrite
        core.mix(out.data(), frames);
        return out;
    }

    MixerCore core;
};

// The ASSERT leaves only this helper, at the first wrong sample; the calling test goes on.
void expectAll(const std::vector<float>& out, float value) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_FLOAT_EQ(out[i], value) << "at sample " << i;
    }
}

TEST_F(MixerCoreTest, SilenceWhenNothingPlays) {
    expectAll(block(64), 0.0f);
}

TEST_F(MixerCoreTest, MonoGoesToBothSidesAndStereoKeepsItsSides) {
    core.play(constant(0.25f, 100));
    core.play(stereo(0.5f, -0.5f, 100));
    const auto out = block(4);
    // Left is 0.25 + 0.5 = 0.75 and right is 0.25 - 0.5 = -0.25.
    for (std::size_t f = 0; f < 4; ++f) {
        EXPECT_FLOAT_EQ(out[2 * f], 0.75f);
        EXPECT_FLOAT_EQ(out[2 * f + 1], -0.25f);
    }
}

TEST_F(MixerCoreTest, VolumeHalfHalvesTheSamples) {
    core.setVolume(0.5);
    core.play(stereo(0.8f, -0.6f, 100));
    const auto out = block(8);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[1], -0.3f);
}

TEST_F(MixerCoreTest, SetVolumeDuringPlaybackAppliesAtTheNextBlockAndStopsNothing) {
    core.play(constant(0.8f, 1000));
    expectAll(block(16), 0.8f);
    core.setVolume(0.25);
    expectAll(block(16), 0.2f);
    EXPECT_EQ(core.playingCount(), 1u);
    core.setVolume(1.0);
    expectAll(block(16), 0.8f);
}

TEST_F(MixerCoreTest, StopAllSilencesAtOnceAndLeavesTheVolume) {
    core.setVolume(0.5);
    core.play(constant(0.8f, 1000));
    core.play(constant(0.2f, 1000));
    // (0.8 + 0.2) * 0.5 = 0.5.
    expectAll(block(16), 0.5f);
    core.stopAll();
    EXPECT_EQ(core.playingCount(), 0u);
    expectAll(block(16), 0.0f);
    EXPECT_DOUBLE_EQ(core.volume(), 0.5);

    core.play(constant(0.6f, 1000));
    expectAll(block(16), 0.3f); // a later sound plays at the current volume
}

TEST_F(MixerCoreTest, StopEndsOnlyItsChannel) {
    const ChannelId loud = core.play(constant(0.5f, 1000));
    core.play(constant(0.25f, 1000));
    core.stop(loud);
    core.stop(loud + 100); // not a channel: ignored
    EXPECT_EQ(core.playingCount(), 1u);
    expectAll(block(8), 0.25f);
}

// Both sounds add up to 1.6. At volume 1 that is clamped to 1.0; at volume 0.5 it becomes 0.8 and
// needs no clamp.
TEST_F(MixerCoreTest, TwoSoundsSumThenTheVolumeScalesThenTheClamp) {
    core.play(stereo(0.8f, -0.8f, 100));
    core.play(stereo(0.8f, -0.8f, 100));
    const auto loud = block(4);
    EXPECT_FLOAT_EQ(loud[0], 1.0f);
    EXPECT_FLOAT_EQ(loud[1], -1.0f);
    core.setVolume(0.5);
    const auto half = block(4);
    EXPECT_FLOAT_EQ(half[0], 0.8f); // not 0.5: the clamp comes after the volume
    EXPECT_FLOAT_EQ(half[1], -0.8f);
}

TEST_F(MixerCoreTest, SoundEndsAtItsEndInsideABlock) {
    core.play(constant(0.5f, 10));
    const auto out = block(16);
    for (std::size_t f = 0; f < 16; ++f) {
        // The sound fills frames 0 to 9, and mix has to write silence into the other six.
        EXPECT_FLOAT_EQ(out[2 * f], f < 10 ? 0.5f : 0.0f) << "frame " << f;
    }
    EXPECT_EQ(core.playingCount(), 0u);
}

TEST_F(MixerCoreTest, SoundEndsAtItsEndAcrossBlocks) {
    core.play(constant(0.5f, 10));
    // The position carries over from block to block: two blocks of 5 frames use up all 10.
    expectAll(block(5), 0.5f);
    EXPECT_EQ(core.playingCount(), 1u);
    expectAll(block(5), 0.5f);
    EXPECT_EQ(core.playingCount(), 0u); // ended exactly at its last frame
    expectAll(block(5), 0.0f);
}

TEST_F(MixerCoreTest, HalfRateSoundIsInterpolatedAndLastsTwiceAsLong) {
    // At half the output rate each output frame moves 0.5 source frames. Frame 1 lies at 0.5,
    // halfway between 0.0 and 0.2, and gives 0.1. Frame 7 lies at 3.5, past the last sample with
    // no next one to blend with, so it holds 0.6. Frame 8 reaches 4.0, the end, and is silent.
    auto ramp = std::make_shared<Sound>(Sound::fromSamples({0.0f, 0.2f, 0.4f, 0.6f}, 1, rate / 2));
    core.play(ramp);
    const auto out = block(10);
    const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f, 0.0f, 0.0f};
    for (std::size_t f = 0; f < 10; ++f) {
        EXPECT_NEAR(out[2 * f], expected[f], 1e-6) << "frame " << f;
    }
    EXPECT_EQ(core.playingCount(), 0u);
}

TEST_F(MixerCoreTest, DoubleRateSoundSkipsEveryOtherFrame) {
    // Each output frame moves two source frames: positions 0, 2 and 4 give 0.0, 0.2 and 0.4, and
    // position 6 is already the end. The indices below step by two because they read the left side
    // only.
    auto ramp =
        std::make_shared<Sound>(Sound::fromSamples({0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 1, rate * 2));
    core.play(ramp);
    const auto out = block(4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.2f);
    EXPECT_FLOAT_EQ(out[4], 0.4f);
    EXPECT_FLOAT_EQ(out[6], 0.0f);
}

TEST_F(MixerCoreTest, UnrelatedRateKeepsItsDuration) {
    // 48000 Hz for one second must give 44100 output frames, give or take the last one.
    core.play(constant(0.5f, 48000, 48000));
    std::size_t sounding = 0;
    // 50 blocks of 1024 make 51200 frames, more than the sound needs, so its end falls inside the
    // loop. The samples are a constant 0.5, so a left value other than zero marks a sounding
    // frame.
    for (int i = 0; i < 50; ++i) {
        const auto out = block(1024);
        for (std::size_t f = 0; f < 1024; ++f) {
            sounding += out[2 * f] != 0.0f ? 1 : 0;
        }
    }
    EXPECT_NEAR(static_cast<double>(sounding), 44100.0, 1.0);
}

TEST_F(MixerCoreTest, RefusesNullAndEmptySoundsAndNumbersChannelsFromOne) {
    // Channel 0 means that nothing was started, so real channels must never get that number.
    EXPECT_EQ(core.play(nullptr), 0u);
    EXPECT_EQ(core.play(std::make_shared<Sound>(Sound::fromSamples({}, 1, rate))), 0u);
    const ChannelId first = core.play(constant(0.1f, 10));
    const ChannelId second = core.play(constant(0.1f, 10));
    EXPECT_GT(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(core.playingCount(), 2u);
}

TEST_F(MixerCoreTest, VolumeIsOneAtStartAndClamped) {
    EXPECT_DOUBLE_EQ(core.volume(), 1.0);
    core.setVolume(2.0);
    EXPECT_DOUBLE_EQ(core.volume(), 1.0);
    core.setVolume(-0.5);
    EXPECT_DOUBLE_EQ(core.volume(), 0.0);
    core.setVolume(NAN);
    EXPECT_DOUBLE_EQ(core.volume(), 0.0);
}

// The audio callback mixes on its own thread while the main thread changes the channels; under the
// sanitizers this catches a channel list touched outside the lock.
TEST_F(MixerCoreTest, MixOnAnotherThreadWhileTheMainThreadPlaysAndStops) {
    // Shared by both threads without a lock, hence atomic.
    std::atomic<bool> done = false;
    std::thread audio([&] {
        std::vector<float> out(2 * 256);
        while (!done) {
            core.mix(out.data(), 256);
            for (float v : out) {
                // Up to seven sounds of 0.9 pile up between two stopAll calls, a sum of 6.3, so
                // the clamp is really needed. The comparisons also fail for NaN. A failed ASSERT
                // returns from the lambda, which ends the thread and lets the join below finish.
                ASSERT_TRUE(v >= -1.0f && v <= 1.0f);
            }
        }
    });
    for (int i = 0; i < 2000; ++i) {
        core.play(constant(0.9f, 300));
        core.setVolume((i % 10) / 10.0);
        if (i % 7 == 0) {
            core.stopAll();
        }
    }
    // Must be set before the join, or the audio loop would never end.
    done = true;
    audio.join();
}

} // namespace
} // namespace brisalm::media
