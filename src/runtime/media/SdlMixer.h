// SdlMixer: the Mixer that plays through the default SDL2 audio device.
//
// It owns a MixerCore and a device (float32 stereo at 44100 Hz, 1024-frame buffers) whose
// callback, on SDL's audio thread, asks the core for each buffer; every Mixer call goes to the core
// under its mutex (see MixerCore.h). It holds a reference on SDL's audio subsystem for its life and
// closes the device, ending the callback, before the core goes away. The device rests (paused, so
// SDL's thread stops asking for buffers) from the start and whenever `idle` finds nothing
// playing, and runs again at the next `play`. Even paused, SDL's thread wakes for every buffer
// of silence; so once the mixer keeps time on the main loop's scheduler, it closes the device
// when it has been silent for a second (one timer, due once) and opens it again at the next
// `play`, keeping its channels and volume. SDL itself stays out of this header so that no other
// file sees it.
#pragma once

#include "runtime/media/Mixer.h"
#include "runtime/media/MixerCore.h"
#include "runtime/stage/Scheduler.h"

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

    // Opens the device again first when it was closed; 0, the sound dropped, when it cannot be.
    ChannelId play(std::shared_ptr<const Sound> sound) override;
    void stop(ChannelId channel) override;
    void stopAll() override;
    void setVolume(double v) override { m_core.setVolume(v); }
    double volume() const override { return m_core.volume(); }
    std::size_t playingCount() const override { return m_core.playingCount(); }
    void idle() override;
    void keepTimeOn(Scheduler& scheduler) override;
    // Whether the device rests, as SDL reports it.
    bool paused() const;
    // Whether the device is open: from the start, and from each `play` until a second of silence.
    bool deviceOpen() const { return m_device != 0; }
    // The name of SDL's audio driver the device plays through.
    static std::string driver();

private:
    SdlMixer() = default;

    bool openDevice(std::string& error);
    void closeDevice();
    void setPaused(bool paused);
    // Times the device's closing afresh: a second after the longest playing sound ends.
    void timeTheSilence();
    void silenceTimedOut();

    MixerCore m_core;
    std::uint32_t m_device = 0; // SDL_AudioDeviceID; 0 while closed
    bool m_paused = true;       // as SDL opens a device
    Scheduler* m_scheduler = nullptr;
    TaskId m_silenceTimer = 0; // 0 when none
};

// The mixer for the window host: an SdlMixer when SDL audio starts and the default device opens;
// otherwise one line on standard error ("brisalm: no audio device (<reason>), sound is off") and a
// SilentMixer, so the app runs on without sound.
std::unique_ptr<Mixer> openAudioMixer();

} // namespace brisalm::media
