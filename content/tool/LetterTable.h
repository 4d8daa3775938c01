// The letter table: the letter screen's 24 buttons in the Arabic alphabet's order, each with
// its root label (also the button's name stem), the letter and the letter's Arabic name. Four
// letters of the alphabet (ح ذ ض ظ) have no button.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace brisalm::content {

struct Letter {
    std::string_view label; // root frame label; the button is label + "_btn"
    std::string_view glyph;
    std::string_view name; // the letter's name, in Arabic
};

inline constexpr int letterCount = 24;

const std::array<Letter, letterCount>& letters();

// The letter's label with a capital first letter, for the names of its symbols ("Alef").
std::string symbolStem(const Letter& letter);

} // namespace brisalm::content
