// SilentMixer: the headless mixer. It produces no audio and records what it is asked to do, for
// tests and the headless driver.
//
// It keeps the Mixer rules for everything it can see: ids, the volume and its clamping, stop and
// stopAll. It has no clock, so a sound it plays never reaches its end: a channel stays in
// `playing()` until `stop` or `stopAll` ends it. The records only grow; they hold each started
// sound, so a sound lives as long as this mixer.
#pragma once

#include "runtime/media/Mixer.h"

#include <set>
#include <vector>

namespace brisalm::media {

class SilentMixer final : public Mixer {
public:
    ChannelId play(std::shared_ptr<const Sound> sound) override;
    void stop(ChannelId channel) override;
    void stopAll() override;
    void setVolume(double v) override;
    double volume() const override { return m_volume; }
    std::size_t playingCount() const override { return m_playing.size(); }

    // Every sound that `play` accepted, in order (refused ones are not recorded).
    const std::vector<std::shared_ptr<const Sound>>& started() const { return m_started; }
    std::size_t startedCount() const { return m_started.size(); }
    // How often stopAll was called.
    std::size_t stopAllCount() const { return m_stopAllCount; }
    // The volume after each setVolume call, clamped, in order; the initial 1 is not in it.
    const std::vector<double>& volumeLog() const { return m_volumeLog; }
    const std::set<ChannelId>& playing() const { return m_playing; }

private:
    std::vector<std::shared_ptr<const Sound>> m_started;
    std::vector<double> m_volumeLog;
    std::set<ChannelId> m_playing;
    std::size_t m_stopAllCount = 0;
    double m_volume = 1.0;
    ChannelId m_lastId = 0;
};

} // namespace brisalm::media
