// Encodes samples as a RIFF WAVE file: 16-bit signed little-endian PCM, one channel, the form the
// runtime's mixer reads. Samples outside [-1, 1] are clipped.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace brisalm::content {

std::vector<std::uint8_t> encodeMonoWav(std::span<const float> samples, int sampleRate);

} // namespace brisalm::content
