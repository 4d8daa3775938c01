// The letter screen's sound: a soft major chord whose notes enter one after another, swell and
// fade out, made in code so that the package needs no recorded audio.
#pragma once

#include <cstdint>
#include <vector>

namespace brisalm::content {

inline constexpr int chordSampleRate = 22050;
inline constexpr double chordSeconds = 6.0;

// A RIFF WAVE file, 16-bit mono at chordSampleRate, chordSeconds long.
std::vector<std::uint8_t> makeChordWav();

} // namespace brisalm::content
