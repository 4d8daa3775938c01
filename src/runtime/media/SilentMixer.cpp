/*
 * Imitates playback by bookkeeping alone: `play` adds ids to a set that `stop` and `stopAll`
 * shrink, and a refused sound uses up no id.
 */
#include "runtime/media/SilentMixer.h"

#include <utility>

namespace brisalm::media {

ChannelId SilentMixer::play(std::shared_ptr<const Sound> sound) {
    if (!isPlayable(sound)) {
        return 0;
    }
    m_started.push_back(std::move(sound));
    m_playing.insert(++m_lastId);
    return m_lastId;
}

void SilentMixer::stop(ChannelId channel) {
    m_playing.erase(channel);
}

void SilentMixer::stopAll() {
    ++m_stopAllCount;
    m_playing.clear();
}

void SilentMixer::setVolume(double v) {
    m_volume = clampVolume(v);
    m_volumeLog.push_back(m_volume);
}

} // namespace brisalm::media
