/*
 * Checks the mixer that only keeps records: which sounds were started, which channels still play,
 * the volumes set and the number of stopAll calls. Since no time passes in it, channels leave the
 * playing set only through stop and stopAll.
 */
#include "runtime/media/SilentMixer.h"

#include <gtest/gtest.h>

namespace brisalm::media {
namespace {

// Each call makes a new object. Shared pointers compare by address, so two tones with equal
// samples still count as different sounds.
std::shared_ptr<const Sound> tone() {
    return std::make_shared<Sound>(Sound::fromSamples({0.1f, 0.2f}, 1, 22050));
}

TEST(SilentMixer, RecordsStartedSoundsAndKeepsThemPlayingUntilStopped) {
    SilentMixer mixer;
    const auto a = tone();
    const auto b = tone();
    const ChannelId first = mixer.play(a);
    const ChannelId second = mixer.play(b);
    EXPECT_EQ(mixer.play(nullptr), 0u);
    // Refused sounds get channel 0 and leave no record, so startedCount below stays at 2.
    EXPECT_EQ(mixer.play(std::make_shared<Sound>(Sound::fromSamples({}, 1, 22050))), 0u);

    ASSERT_EQ(mixer.startedCount(), 2u);
    EXPECT_EQ(mixer.started()[0], a);
    EXPECT_EQ(mixer.started()[1], b);
    EXPECT_GT(first, 0u);
    EXPECT_EQ(mixer.playing(), (std::set<ChannelId>{first, second})); // no clock: nothing ends by itself

    mixer.stop(first);
    EXPECT_EQ(mixer.playing(), std::set<ChannelId>{second});
    EXPECT_EQ(mixer.startedCount(), 2u); // stopping does not rewrite history
}

TEST(SilentMixer, StopAllIsCountedAndLeavesTheVolume) {
    SilentMixer mixer;
    mixer.setVolume(0.4);
    mixer.play(tone());
    mixer.play(tone());
    mixer.stopAll();
    // Nothing plays any more at this call, yet it is counted.
    mixer.stopAll();
    EXPECT_EQ(mixer.stopAllCount(), 2u);
    EXPECT_EQ(mixer.playingCount(), 0u);
    EXPECT_DOUBLE_EQ(mixer.volume(), 0.4);
    mixer.play(tone());
    EXPECT_EQ(mixer.playingCount(), 1u);
}

TEST(SilentMixer, VolumeLogHoldsEachClampedVolumeAndStopsNothing) {
    SilentMixer mixer;
    EXPECT_DOUBLE_EQ(mixer.volume(), 1.0);
    mixer.play(tone());
    mixer.setVolume(0.5);
    mixer.setVolume(3.0);
    mixer.setVolume(-1.0);
    // 3.0 is logged as 1.0 and -1.0 as 0.0; the starting volume is not in the log.
    EXPECT_EQ(mixer.volumeLog(), (std::vector<double>{0.5, 1.0, 0.0}));
    EXPECT_EQ(mixer.playingCount(), 1u);
    EXPECT_EQ(mixer.stopAllCount(), 0u);
}

} // namespace
} // namespace brisalm::media
