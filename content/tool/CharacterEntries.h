// The character entries of the letter pages. An entry is a one-frame clip of class
// CharacterEntry made with the character's number N, holding three children: the main button
// `cbN`, a wide row with the character's number and name that opens the character's page; the
// sign button `cvN`, a small star at the row's left end; and `check`, the clip that times the
// entry's hold check, which shows nothing.
#pragma once

#include "tool/CharacterTable.h"
#include "tool/Widgets.h"

#include <string>
#include <vector>

namespace brisalm::content::entryRow {

inline constexpr double height = 64;
inline constexpr double gap = 8;
inline constexpr double pitch = height + gap; // from one row's top to the next one's

// The height of a column of `rows` entries.
inline constexpr double columnHeight(std::size_t rows) {
    return rows == 0 ? 0 : static_cast<double>(rows) * pitch - gap;
}

} // namespace brisalm::content::entryRow

namespace brisalm::content {

// The entry of one character; returns its symbol name.
std::string characterEntry(Widgets& kit, const Character& character);
// The text symbol of the entry that shows the character's name.
std::string entryNameSymbol(int number);

// A plain clip `name` with the entries of `characters` one under another from its top, in the
// order given; returns its symbol name.
std::string entryColumn(Widgets& kit, std::string name, const std::vector<const Character*>& characters);

} // namespace brisalm::content
