/*
 * Turns float samples into the bytes of a complete WAV file held in memory. encodeMonoWav works
 * out the data size first, because the header states it before the samples follow, and sends each
 * field through ByteSink, which appends to the output vector. An empty input gives a header alone,
 * with a data size of 0.
 */
#include "tool/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace brisalm::content {

namespace {

constexpr int bitsPerSample = 16;
constexpr int bytesPerSample = bitsPerSample / 8;
constexpr int channels = 1;
constexpr std::uint32_t formatChunkSize = 16;
constexpr std::uint16_t formatPcm = 1;
constexpr std::uint32_t headerBytesAfterRiffSize = 4 + 8 + formatChunkSize + 8; // "WAVE", fmt, data header
constexpr float fullScale = 32767.0f;

class ByteSink {
public:
    explicit ByteSink(std::vector<std::uint8_t>& out) : m_out(out) {}
    void tag(std::string_view fourCharacters) {
        for (char c : fourCharacters) {
            m_out.push_back(static_cast<std::uint8_t>(c));
        }
    }
    // The low byte goes first whatever the host's byte order; u32 builds on this, so 0x12345678 is
    // written as 78 56 34 12.
    void u16(std::uint16_t v) {
        m_out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        m_out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        u16(static_cast<std::uint16_t>(v >> 16));
    }

private:
    std::vector<std::uint8_t>& m_out;
};

} // namespace

std::vector<std::uint8_t> encodeMonoWav(std::span<const float> samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(8 + headerBytesAfterRiffSize + dataBytes);
    ByteSink sink(out);
    sink.tag("RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 100 samples give 200 data bytes, a
    // size of 236 and a file of 244 bytes.
    sink.u32(headerBytesAfterRiffSize + dataBytes);
    sink.tag("WAVE");
    sink.tag("fmt ");
    sink.u32(formatChunkSize);
    sink.u16(formatPcm);
    sink.u16(channels);
    sink.u32(static_cast<std::uint32_t>(sampleRate));
    sink.u32(static_cast<std::uint32_t>(sampleRate * channels * bytesPerSample));
    sink.u16(channels * bytesPerSample);
    sink.u16(bitsPerSample);
    sink.tag("data");
    sink.u32(dataBytes);
    for (float sample : samples) {
        // Clipping must come before the conversion, since 1.5 would scale to about 49150, beyond
        // 16 bits.
        const float clipped = std::clamp(sample, -1.0f, 1.0f);
        sink.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * fullScale))));
    }
    return out;
}

} // namespace brisalm::content
