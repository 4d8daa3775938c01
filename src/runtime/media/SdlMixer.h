// SdlMixer: the Mixer that plays through the default SDL2 audio device.
//
// It owns a MixerCore and an open device (float32 stereo at 44100 Hz, 1024-frame buffers) whose
// callback, on SDL's audio thread, asks the core for each buffer; every Mixer call goes to the core
// under its mutex (see MixerCore.h). It holds a reference on SDL's audio subsystem for its life and
// closes the device, ending the callback, before the core goes away. The device rests (paused, so
// SDL's thread stops asking for buffers) from the start and whenever `idle` finds nothing
// playing, and runs again at the next `play`. SDL itself stays out of this
// header so that no other file sees it.
#pragma once

#include "runtime/media/Mixer.h"
#include "runtime/media/MixerCore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace brisalm::media {

class SdlMixer final : public Mixer {
public:
    // Opens the default device; on failure returns null and sets `error` to SDL's reason.
    static std::unique_ptr<SdlMixer> open(std::string& error);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    ChannelId play(std::shared_ptr<const Sound> sound) override;
    void stop(ChannelId channel) override { m_core.stop(channel); }
    void stopAll() override { m_core.stopAll(); }
    void setVolume(double v) override { m_core.setVolume(v); }
    double volume() const override { return m_core.volume(); }
    std::size_t playingCount() const override { return m_core.playingCount(); }
    void idle() override;
    // Whether the device rests, as SDL reports it.
    bool paused() const;

private:
    SdlMixer() = default;

    MixerCore m_core;
    void setPaused(bool paused);

    std::uint32_t m_device = 0; // SDL_AudioDeviceID
    bool m_paused = true;       // as SDL opens a device
};

// The mixer for the window host: an SdlMixer when SDL audio starts and the default device opens;
// otherwise one line on standard error ("brisalm: no audio device (<reason>), sound is off") and a
// SilentMixer, so the app runs on without sound.
std::unique_ptr<Mixer> openAudioMixer();

} // namespace brisalm::media
