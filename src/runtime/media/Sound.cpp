/*
 * Decodes the bytes of a WAV file into float samples. `decodeWav` checks the header, has
 * `findChunks` locate the format and data chunks, validates the format through `readFormat` and
 * only then runs `convertSamples`; the first step that fails ends the decoding with its error. The
 * small byte readers check no bounds, so their callers must first make sure that the bytes exist.
 */
#include "runtime/media/Sound.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace brisalm::media {

namespace {

constexpr std::size_t chunkHeaderSize = 8;
constexpr std::size_t formatChunkMinSize = 16;
constexpr std::uint16_t formatPcm = 1;

// Little-endian: the bytes 0x44 0xAC give 0xAC44, which is 44100.
std::uint16_t readU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Each byte is widened to unsigned before its shift; as a plain int, a high byte shifted by 24
// could run into the sign bit.
std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The array of 5 is a four-letter literal with its terminating zero, which is not compared.
bool hasTag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) {
            return false;
        }
    }
    return true;
}

// Views into the caller's bytes, not copies. An unset optional means the chunk was not seen, which
// differs from a chunk of size zero.
struct Chunks {
    std::optional<std::span<const std::uint8_t>> format;
    std::optional<std::span<const std::uint8_t>> data;
};

// Walks the chunks after "RIFF....WAVE" and keeps the first "fmt " and "data". Every read is checked
// against the end of `body`; a chunk of odd size is followed by one pad byte. Fewer than eight bytes
// left over (a missing final pad byte, trailing junk) end the walk.
std::optional<WavError> findChunks(std::span<const std::uint8_t> body, Chunks& found) {
    std::size_t at = 0;
    // `at` never passes the end of `body`, so the subtraction cannot wrap. The walk stops once
    // both chunks are found, so later chunks are not examined.
    while (body.size() - at >= chunkHeaderSize && !(found.format && found.data)) {
        const std::size_t size = readU32(body, at + 4);
        const std::size_t start = at + chunkHeaderSize;
        // Compares with the bytes left instead of adding `size` to `start`, a sum that a huge size
        // could overflow where `size_t` has 32 bits.
        if (size > body.size() - start) {
            return WavError::ChunkPastEnd;
        }
        const auto payload = body.subspan(start, size);
        if (hasTag(body, at, "fmt ") && !found.format) {
            found.format = payload;
        } else if (hasTag(body, at, "data") && !found.data) {
            found.data = payload;
        }
        // A chunk at 0 with size 5 has its payload at 8 to 12 and a pad byte at 13, so the next
        // one starts at 14.
        at = start + size + (size & 1);
        // When the final pad byte is missing, `at` would land one past the end and the loop's
        // subtraction would wrap.
        at = std::min(at, body.size());
    }
    return std::nullopt;
}

struct Format {
    int channels;
    int sampleRate;
    int bitsPerSample;
};

// Returns nullopt when the format is usable. After an error `format` may be partly filled and must
// not be used.
std::optional<WavError> readFormat(std::span<const std::uint8_t> chunk, Format& format) {
    if (chunk.size() < formatChunkMinSize) {
        return WavError::FormatTooShort;
    }
    if (readU16(chunk, 0) != formatPcm) {
        return WavError::UnsupportedFormat;
    }
    format.channels = readU16(chunk, 2);
    const std::uint32_t rate = readU32(chunk, 4);
    // The byte rate at offset 8 only repeats what the other fields say, so it is not checked.
    const int blockAlign = readU16(chunk, 12);
    format.bitsPerSample = readU16(chunk, 14);
    if (format.channels != 1 && format.channels != 2) {
        return WavError::BadChannelCount;
    }
    // Checked while still unsigned, so a rate too large for an int is refused before the cast.
    if (rate < Sound::minSampleRate || rate > Sound::maxSampleRate) {
        return WavError::BadSampleRate;
    }
    format.sampleRate = static_cast<int>(rate);
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        return WavError::BadBitDepth;
    }
    // For 16-bit stereo the expected value is 2 * 16 / 8 = 4 bytes per frame.
    if (blockAlign != format.channels * format.bitsPerSample / 8) {
        return WavError::BadBlockAlign;
    }
    return std::nullopt;
}

std::vector<float> convertSamples(std::span<const std::uint8_t> data, const Format& format) {
    const std::size_t bytesPerSample = static_cast<std::size_t>(format.bitsPerSample) / 8;
    const std::size_t frameSize = bytesPerSample * static_cast<std::size_t>(format.channels);
    // Dividing first drops a partial frame: 10 bytes of 16-bit stereo make 2 whole frames, so 4
    // samples.
    const std::size_t sampleCount = data.size() / frameSize * static_cast<std::size_t>(format.channels);
    std::vector<float> samples(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        if (bytesPerSample == 1) {
            // Unsigned bytes are centred on 128: 0 becomes -1, 128 becomes 0 and 255 just under 1.
            samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
        } else {
            // The cast to a signed type restores the sign: 0x8000 becomes -32768 and so -1, while
            // 0x7FFF ends just under 1.
            samples[i] = static_cast<float>(static_cast<std::int16_t>(readU16(data, 2 * i))) / 32768.0f;
        }
    }
    return samples;
}

WavResult failure(WavError error) {
    return WavResult{std::nullopt, error};
}

} // namespace

Sound::Sound(std::vector<float> interleaved, int channels, int sampleRate)
    : m_samples(std::move(interleaved)), m_channels(channels), m_sampleRate(sampleRate) {}

Sound Sound::fromSamples(std::vector<float> interleaved, int channels, int sampleRate) {
    assert(channels == 1 || channels == 2);
    assert(sampleRate >= minSampleRate && sampleRate <= maxSampleRate);
    assert(interleaved.size() % static_cast<std::size_t>(channels) == 0);
    return Sound(std::move(interleaved), channels, sampleRate);
}

WavResult Sound::decodeWav(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t headerSize = 12;
    if (bytes.size() < headerSize || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
        return failure(WavError::NotRiffWave);
    }
    // The RIFF size field is not trusted (streaming writers leave it wrong): chunks are bounded by
    // the bytes we actually have.
    Chunks chunks;
    if (auto error = findChunks(bytes.subspan(headerSize), chunks)) {
        return failure(*error);
    }
    if (!chunks.format) {
        return failure(WavError::MissingFormat);
    }
    if (!chunks.data) {
        return failure(WavError::MissingData);
    }
    Format format{};
    if (auto error = readFormat(*chunks.format, format)) {
        return failure(*error);
    }
    // Data without one whole frame still decodes, to an empty sound that the mixers' `play`
    // refuses.
    return WavResult{Sound(convertSamples(*chunks.data, format), format.channels, format.sampleRate),
                     std::nullopt};
}

} // namespace brisalm::media
