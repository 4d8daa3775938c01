/*
 * Checks the leading bytes of embedded PNG and WAVE data by reading at fixed offsets. The helpers
 * index without a bounds check, so both public functions compare the length before calling them.
 * readPngSize then matches signature, chunk length and tag, and reads width and height last, once
 * colour type and depth agree.
 */
#include "runtime/anim/MediaHeaders.h"

#include <algorithm>
#include <array>

namespace brisalm::anim {

namespace {

constexpr std::array<std::uint8_t, 8> pngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// With this, pngHeaderBytes comes to 8 + 8 + 13 + 4 = 33.
constexpr std::size_t ihdrLength = 13;
// Signature, chunk length and type, IHDR data, CRC.
constexpr std::size_t pngHeaderBytes = pngSignature.size() + 8 + ihdrLength + 4;

// Bytes widen to 32 bits before shifting, so a top byte of 0x80 or more cannot overflow a signed
// int; 00 00 01 E0 gives 256 + 224 = 480.
std::uint32_t bigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// PNG's allowed bit depths per colour type (greyscale, RGB, palette, grey+alpha, RGBA).
bool validDepth(std::uint8_t colourType, std::uint8_t bitDepth) {
    switch (colourType) {
    case 0:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case 3:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2:
    case 4:
    case 6:
        return bitDepth == 8 || bitDepth == 16;
    default:
        return false;
    }
}

} // namespace

std::optional<PngSize> readPngSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < pngHeaderBytes ||
        !std::equal(pngSignature.begin(), pngSignature.end(), bytes.begin())) {
        return std::nullopt;
    }
    constexpr std::size_t chunk = pngSignature.size();
    if (bigEndian32(bytes, chunk) != ihdrLength || !startsWith(bytes, chunk + 4, "IHDR")) {
        return std::nullopt;
    }
    constexpr std::size_t data = chunk + 8;
    // Data starts at offset 16: width at 16, height at 20, depth at 24, colour type at 25.
    if (!validDepth(bytes[data + 9], bytes[data + 8])) {
        return std::nullopt;
    }
    return PngSize{bigEndian32(bytes, data), bigEndian32(bytes, data + 4)};
}

bool hasWaveHeader(std::span<const std::uint8_t> bytes) {
    // Bytes 4 to 7, the RIFF size, are not compared.
    return bytes.size() >= 12 && startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE");
}

} // namespace brisalm::anim
