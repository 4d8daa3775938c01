// Sound: one decoded PCM sound, ready to mix.
//
// A Sound holds interleaved float frames (one sample per channel per frame; decoded samples lie
// in [-1, 1]), its channel count (1 or 2) and its sample rate (8000 to 96000 Hz). It is immutable
// once made, so the mixers share it as `std::shared_ptr<const Sound>` between the main thread and
// the audio thread. `decodeWav` turns the bytes of an animation file's sound into a Sound; bad
// bytes give a WavError, never an exception or a read past the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace brisalm::media {

// Why a byte buffer is not a WAV file that we can play.
enum class WavError {
    NotRiffWave,       // no "RIFF....WAVE" header
    ChunkPastEnd,      // a chunk claims more bytes than the file holds
    MissingFormat,     // no "fmt " chunk
    MissingData,       // no "data" chunk
    FormatTooShort,    // "fmt " chunk smaller than 16 bytes
    UnsupportedFormat, // not integer PCM (format tag 1)
    BadChannelCount,   // not 1 or 2 channels
    BadSampleRate,     // outside 8000 to 96000 Hz
    BadBitDepth,       // not 8 or 16 bits per sample
    BadBlockAlign,     // frame size does not match channels and bit depth
};

struct WavResult;

class Sound {
public:
    static constexpr int minSampleRate = 8000;
    static constexpr int maxSampleRate = 96000;

    // Decodes a RIFF/WAVE file with integer PCM: 8-bit unsigned or 16-bit signed little-endian, 1 or 2
    // channels. Unknown chunks are skipped; a trailing partial frame is dropped.
    static WavResult decodeWav(std::span<const std::uint8_t> bytes);

    // Builds a sound from interleaved samples (for tests and generated sounds). The caller must pass
    // 1 or 2 channels, a rate in [minSampleRate, maxSampleRate] and whole frames; checked by assert.
    static Sound fromSamples(std::vector<float> interleaved, int channels, int sampleRate);

    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    std::size_t frameCount() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    bool empty() const { return m_samples.empty(); }

    // Sample of `channel` (0 = left or mono) in `frame`; both must be in range.
    float sample(std::size_t frame, int channel) const {
        return m_samples[frame * static_cast<std::size_t>(m_channels) + static_cast<std::size_t>(channel)];
    }
    std::span<const float> samples() const { return m_samples; }

private:
    Sound(std::vector<float> interleaved, int channels, int sampleRate);

    std::vector<float> m_samples;
    int m_channels;
    int m_sampleRate;
};

// What decodeWav gives back: the sound, or why there is none.
struct WavResult {
    std::optional<Sound> sound;
    std::optional<WavError> error; // set exactly when `sound` is not
};

} // namespace brisalm::media
