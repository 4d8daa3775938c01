// Mixer: the runtime's sound output, as the rest of the runtime sees it.
//
// `play` starts a sound on a new channel; the sound plays once to its end and then its channel
// ends. `stopAll` silences every playing sound and leaves the volume alone; `setVolume` sets the
// global volume, which applies at once to playing and later sounds and stops nothing. The volume
// is 1 at start. A mixer shares each sound it plays (`std::shared_ptr<const Sound>`) until the
// sound's channel ends. All calls come from the main thread.
//
// Implementations: MixerCore (the arithmetic, SDL-free), SdlMixer (the device, on MixerCore) and
// SilentMixer (headless: no audio, records the calls).
#pragma once

#include "runtime/media/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace brisalm {
class Scheduler;
}

namespace brisalm::media {

using ChannelId = std::uint32_t; // 0 means "no channel"

class Mixer {
public:
    virtual ~Mixer() = default;
    // Starts a sound; returns a channel id (>0), or 0 when the sound cannot be played (null or empty).
    virtual ChannelId play(std::shared_ptr<const Sound> sound) = 0;
    virtual void stop(ChannelId) = 0; // one channel; an id that is not playing is ignored
    virtual void stopAll() = 0;       // silences every playing sound; does not touch the volume
    // Global volume, clamped to [0, 1] (NaN counts as 0); applies at once to playing and later
    // sounds; does not stop anything.
    virtual void setVolume(double v) = 0;
    virtual double volume() const = 0; // 1 at start
    virtual std::size_t playingCount() const = 0;
    // Called by the host's loop between its turns: a mixer may let go of what silence does not
    // need, and takes it up again at the next `play`.
    virtual void idle() {}
    // The main loop's scheduler, on which a mixer may time its own housekeeping; the stage hands
    // it its own. The scheduler must outlive the mixer.
    virtual void keepTimeOn(Scheduler&) {}
};

// The volume rule every mixer shares.
inline double clampVolume(double v) {
    return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
}

inline bool isPlayable(const std::shared_ptr<const Sound>& sound) {
    return sound && !sound->empty();
}

} // namespace brisalm::media
