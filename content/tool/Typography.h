// Fonts and line metrics of the app's Arabic text.
//
// The renderer lays a text out from the top of its box and clips it to the box, and Arabic fonts
// reserve tall lines for stacked marks. These ratios (of the font size, measured on the
// fonts-noto-core files) let the artwork make boxes tall enough for a whole line and put a line's
// visible letters where the layout wants them.
#pragma once

#include <cmath>
#include <string_view>

namespace brisalm::content::typography {

inline constexpr std::string_view uiFont = "Noto Sans Arabic";
inline constexpr std::string_view bodyFont = "Noto Naskh Arabic";

struct LineMetrics {
    double lineHeight; // one line's height
    double inkCentre;  // from the line's top to where the eye finds the middle of a word
};

// The eye finds the middle of an Arabic word a fifth of the size above its baseline, among the
// letters' joined bodies; the baseline lies 1.31 (Sans) and 1.0 (Naskh) sizes below the line's top.
inline constexpr LineMetrics uiMetrics{2.13, 1.11};
inline constexpr LineMetrics bodyMetrics{1.72, 0.8};
// A letter standing alone is centred on its own ink, which reaches higher than a word's body.
inline constexpr double letterInkCentre = 1.0;

inline constexpr LineMetrics metricsOf(std::string_view font) {
    return font == bodyFont ? bodyMetrics : uiMetrics;
}

// A box height that holds `lines` lines of `size`.
inline double boxHeight(std::string_view font, double size, int lines = 1) {
    return std::ceil(metricsOf(font).lineHeight * size * lines);
}

// The box's top that puts the letters of a one-line text of `size` on the height `centreY`.
inline double topForCentre(std::string_view font, double size, double centreY) {
    return std::round(centreY - metricsOf(font).inkCentre * size);
}

// The same for a single letter (or a few letters apart) in the interface font.
inline double topForLetter(double size, double centreY) {
    return std::round(centreY - letterInkCentre * size);
}

} // namespace brisalm::content::typography
