// What the content shows of a letter beyond the shell's letter table (src/shell/LetterTable.h,
// the one table of labels, buttons and glyphs): the letter's name in Arabic, and the stem that
// the names of the letter's symbols share.
#pragma once

#include "shell/LetterTable.h"

#include <string>
#include <string_view>

namespace brisalm::content {

// The letter's name, in Arabic ("ألف" for alef).
std::string_view letterName(const shell::Letter& letter);

// The letter's label with a capital first letter, for the names of its symbols ("Alef").
std::string symbolStem(const shell::Letter& letter);

} // namespace brisalm::content
