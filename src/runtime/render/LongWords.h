// Break opportunities for very long words.
//
// Pango wraps a word wider than its line character by character, and its cost for that grows with
// the square of the word's length: a 100,000-letter word takes it over half a minute. A zero-width
// space every `maxRun` characters of a run without any break opportunity keeps wrapping linear;
// only words that long see a difference (a line may end at such a space before the box's edge).
// Private to the renderer.
#pragma once

#include <string>

namespace brisalm::render {

// `text` (valid UTF-8) with U+200B inserted at grapheme boundaries so that no run of more than
// `maxRun` characters lacks a line-break opportunity.
std::string breakLongWords(const std::string& text, int maxRun);

} // namespace brisalm::render
