#include "runtime/media/SdlMixer.h"

#include "runtime/media/SilentMixer.h"

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <cstdio>

namespace brisalm::media {

namespace {

constexpr int outputChannels = 2;
constexpr Uint16 bufferFrames = 1024;

void audioCallback(void* userdata, Uint8* stream, int length) {
    const std::size_t frames = static_cast<std::size_t>(length) / (sizeof(float) * outputChannels);
    static_cast<MixerCore*>(userdata)->mix(reinterpret_cast<float*>(stream), frames);
}

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library writes each step of a failed device search to the terminal (eight lines on a
// machine without sound) before SDL reports the failure, which the caller says in one line.
void quietAlsa() {
    snd_lib_error_set_handler(ignoreAlsaMessage);
}

} // namespace

std::unique_ptr<SdlMixer> SdlMixer::open(std::string& error) {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlMixer> mixer(new SdlMixer());
    if (!mixer->openDevice(error)) {
        return nullptr; // the destructor gives the subsystem reference back
    }
    return mixer;
}

bool SdlMixer::openDevice(std::string& error) {
    SDL_AudioSpec wanted{};
    wanted.freq = m_core.outputRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = outputChannels;
    wanted.samples = bufferFrames;
    wanted.callback = audioCallback;
    wanted.userdata = &m_core;
    // No allowed changes: SDL converts to the device's own format, so the callback always gets
    // exactly what MixerCore writes.
    SDL_AudioSpec obtained{};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    m_paused = true;
    if (m_device == 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

// Waits for SDL's thread to end: the callback runs no more once this returns.
void SdlMixer::closeDevice() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
        m_paused = true;
    }
}

ChannelId SdlMixer::play(std::shared_ptr<const Sound> sound) {
    std::string error;
    if (!isPlayable(sound) || (m_device == 0 && !openDevice(error))) {
        return 0;
    }
    ChannelId channel = m_core.play(std::move(sound));
    setPaused(false);
    timeTheSilence();
    return channel;
}

void SdlMixer::stop(ChannelId channel) {
    m_core.stop(channel);
    timeTheSilence();
}

void SdlMixer::stopAll() {
    m_core.stopAll();
    timeTheSilence();
}

// Sounds end on SDL's thread, which must not pause its own device; the main thread does it here.
void SdlMixer::idle() {
    if (m_core.playingCount() == 0) {
        setPaused(true);
    }
}

void SdlMixer::keepTimeOn(Scheduler& scheduler) {
    if (m_scheduler != nullptr) {
        m_scheduler->cancel(m_silenceTimer);
    }
    m_scheduler = &scheduler;
    timeTheSilence();
}

void SdlMixer::timeTheSilence() {
    constexpr double silenceBeforeClosingMs = 1000;
    if (m_scheduler == nullptr || m_device == 0) {
        return;
    }
    m_scheduler->cancel(m_silenceTimer);
    m_silenceTimer =
        m_scheduler->after(m_core.remainingMs() + silenceBeforeClosingMs, [this] { silenceTimedOut(); });
}

// A sound's end is reckoned from what the callback has mixed of it; a callback that ran late can
// leave it playing when the timer comes.
void SdlMixer::silenceTimedOut() {
    m_silenceTimer = 0;
    if (m_core.playingCount() > 0) {
        timeTheSilence();
    } else {
        closeDevice();
    }
}

std::string SdlMixer::driver() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "";
}

bool SdlMixer::paused() const {
    return SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_PAUSED;
}

void SdlMixer::setPaused(bool paused) {
    if (paused != m_paused) {
        m_paused = paused;
        SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
    }
}

SdlMixer::~SdlMixer() {
    if (m_scheduler != nullptr) {
        m_scheduler->cancel(m_silenceTimer);
    }
    closeDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<Mixer> openAudioMixer() {
    std::string error;
    if (auto mixer = SdlMixer::open(error)) {
        return mixer;
    }
    std::fprintf(stderr, "brisalm: no audio device (%s), sound is off\n", error.c_str());
    return std::make_unique<SilentMixer>();
}

} // namespace brisalm::media
