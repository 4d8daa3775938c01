/*
 * Mixes playing sounds into stereo blocks on demand. `mix` clears the buffer, lets `mixChannel`
 * add each channel to it, then scales and clamps the sum. A channel's progress is one count of
 * output frames, from which both the source position and `remainingMs` are derived. Methods that
 * touch channels or volume take the non-recursive mutex themselves, so none may call another while
 * holding it; `mixChannel` takes no lock and relies on `mix` holding it.
 */
#include "runtime/media/MixerCore.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace brisalm::media {

MixerCore::MixerCore(int outputRate) : m_outputRate(outputRate) {
    assert(outputRate > 0);
}

ChannelId MixerCore::play(std::shared_ptr<const Sound> sound) {
    // An empty sound must not become a channel: `frameCount() - 1` in `mixChannel` would wrap
    // around.
    if (!isPlayable(sound)) {
        return 0;
    }
    std::lock_guard lock(m_mutex);
    m_channels.push_back(Channel{++m_lastId, std::move(sound)});
    return m_lastId;
}

void MixerCore::stop(ChannelId channel) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_channels, [channel](const Channel& c) { return c.id == channel; });
}

void MixerCore::stopAll() {
    std::lock_guard lock(m_mutex);
    m_channels.clear();
}

void MixerCore::setVolume(double v) {
    std::lock_guard lock(m_mutex);
    m_volume = clampVolume(v);
}

double MixerCore::volume() const {
    std::lock_guard lock(m_mutex);
    return m_volume;
}

std::size_t MixerCore::playingCount() const {
    std::lock_guard lock(m_mutex);
    return m_channels.size();
}

double MixerCore::remainingMs() const {
    std::lock_guard lock(m_mutex);
    double frames = 0;
    for (const Channel& channel : m_channels) {
        // Length in output frames: 22050 frames at 22050 Hz make 44100 at a 44100 Hz output; with
        // 11025 played, 33075 are left, or 750 ms.
        const double length =
            static_cast<double>(channel.sound->frameCount()) * m_outputRate / channel.sound->sampleRate();
        frames = std::max(frames, length - static_cast<double>(channel.outputFramesPlayed));
    }
    return frames * 1000 / m_outputRate;
}

void MixerCore::mix(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(m_mutex);
    for (auto it = m_channels.begin(); it != m_channels.end();) {
        it = mixChannel(*it, out, frames) ? it + 1 : m_channels.erase(it);
    }
    const auto volume = static_cast<float>(m_volume);
    // Clamping comes after the volume: two samples of 0.8 at volume 0.5 give 0.8, not a clipped
    // 0.5.
    for (std::size_t i = 0; i < 2 * frames; ++i) {
        out[i] = std::clamp(out[i] * volume, -1.0f, 1.0f);
    }
}

bool MixerCore::mixChannel(Channel& channel, float* out, std::size_t frames) const {
    const Sound& sound = *channel.sound;
    const std::uint64_t sourceRate = static_cast<std::uint64_t>(sound.sampleRate());
    const std::uint64_t outputRate = static_cast<std::uint64_t>(m_outputRate);
    const std::size_t last = sound.frameCount() - 1;
    const int right = sound.channels() - 1; // mono: both sides read channel 0
    for (std::size_t f = 0; f < frames; ++f) {
        // The source position of this output frame, computed afresh each time (no accumulated
        // rounding): whole frame `index` plus `remainder / outputRate`.
        const std::uint64_t scaled = channel.outputFramesPlayed * sourceRate;
        // From 22050 Hz to 44100 Hz, output frame 3 gives 66150: index 1, remainder 22050, so `t`
        // is 0.5.
        const std::uint64_t index = scaled / outputRate;
        if (index > last) {
            return false;
        }
        const float t = static_cast<float>(scaled % outputRate) / static_cast<float>(outputRate);
        // The last frame has no successor, so it is blended with itself.
        const std::size_t next = std::min<std::size_t>(index + 1, last);
        for (int side = 0; side < 2; ++side) {
            const int source = std::min(side, right);
            const float a = sound.sample(index, source);
            const float b = sound.sample(next, source);
            out[2 * f + static_cast<std::size_t>(side)] += a + (b - a) * t;
        }
        ++channel.outputFramesPlayed;
    }
    // Tests the next position too, so a sound ending exactly with the block is removed now, not
    // one block later.
    return channel.outputFramesPlayed * sourceRate / outputRate <= last;
}

} // namespace brisalm::media
