// The few header checks the parser makes on embedded media, reading only inside the given bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace brisalm::anim {

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The size from a PNG's signature and leading IHDR chunk, if `bytes` starts with them and the
// header's bit depth and colour type form a combination PNG defines. Pixels are not decoded.
std::optional<PngSize> readPngSize(std::span<const std::uint8_t> bytes);

// Whether `bytes` starts with a RIFF header of form WAVE.
bool hasWaveHeader(std::span<const std::uint8_t> bytes);

} // namespace brisalm::anim
