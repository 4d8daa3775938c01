// MixerCore: the mixing arithmetic behind the audio device, free of SDL so that tests can feed it.
//
// It holds the playing channels (a shared sound and how far it has played) and, on request, mixes
// them into interleaved stereo float frames at its output rate: each sound is resampled from its
// own rate by linear interpolation, a mono sound goes to both sides, the channels are summed, the
// global volume scales the sum and the result is clamped to [-1, 1]. A channel ends, and is
// removed, once all its frames have been mixed.
//
// Threads: this is the program's only object used from two threads. `mix` runs on SDL's audio
// thread while the main thread calls play, stop, stopAll and setVolume; one mutex guards all of
// its state, so a change made on the main thread shows in the next mixed block.
#pragma once

#include "runtime/media/Mixer.h"

#include <mutex>
#include <vector>

namespace brisalm::media {

class MixerCore final : public Mixer {
public:
    static constexpr int defaultOutputRate = 44100;

    explicit MixerCore(int outputRate = defaultOutputRate);

    ChannelId play(std::shared_ptr<const Sound> sound) override;
    void stop(ChannelId channel) override;
    void stopAll() override;
    void setVolume(double v) override;
    double volume() const override;
    std::size_t playingCount() const override;
    // How long the longest playing sound has still to go, in milliseconds; 0 when nothing plays.
    double remainingMs() const;

    // Writes `frames` stereo frames (2 * frames floats, left then right) to `out`, overwriting it;
    // silence when nothing plays.
    void mix(float* out, std::size_t frames);

    int outputRate() const { return m_outputRate; }

private:
    struct Channel {
        ChannelId id;
        std::shared_ptr<const Sound> sound;
        std::uint64_t outputFramesPlayed = 0;
    };

    // Adds `channel` into `out`; returns false once the sound has run out.
    bool mixChannel(Channel& channel, float* out, std::size_t frames) const;

    const int m_outputRate;
    mutable std::mutex m_mutex;
    std::vector<Channel> m_channels;
    double m_volume = 1.0;
    ChannelId m_lastId = 0;
};

} // namespace brisalm::media
