#include "tool/ChordSound.h"

#include "tool/WavWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace brisalm::content {

namespace {

struct Note {
    double hertz;
    double entry; // seconds after the start
};

// C major, spread over an octave and a half, entering like a slow harp roll.
constexpr std::array<Note, 4> notes{{{261.63, 0.0}, {329.63, 0.18}, {392.00, 0.36}, {523.25, 0.54}}};
constexpr double attackSeconds = 0.06;
constexpr double decayPerSecond = 0.35;      // exponential fall of each note after its attack
constexpr double fadeOutSeconds = 1.5;       // the whole chord fades to silence at the end
constexpr double overtoneLevel = 0.18;       // a touch of the second harmonic, for warmth
constexpr double level = 0.5 / notes.size(); // headroom for all notes at their peaks

double noteEnvelope(double sinceEntry) {
    if (sinceEntry < 0) {
        return 0;
    }
    const double attack = std::min(1.0, sinceEntry / attackSeconds);
    return attack * std::exp(-decayPerSecond * sinceEntry);
}

double fadeOut(double t) {
    return std::clamp((chordSeconds - t) / fadeOutSeconds, 0.0, 1.0);
}

} // namespace

std::vector<std::uint8_t> makeChordWav() {
    const auto count = static_cast<std::size_t>(chordSeconds * chordSampleRate);
    std::vector<float> samples(count);
    const double twoPi = 2 * std::numbers::pi;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / chordSampleRate;
        double sum = 0;
        for (const Note& note : notes) {
            const double phase = twoPi * note.hertz * (t - note.entry);
            const double tone = std::sin(phase) + overtoneLevel * std::sin(2 * phase);
            sum += tone * noteEnvelope(t - note.entry);
        }
        samples[i] = static_cast<float>(sum * level * fadeOut(t));
    }
    return encodeMonoWav(samples, chordSampleRate);
}

} // namespace brisalm::content
