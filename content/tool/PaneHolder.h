// The pane holder `cb1_m` of one character page: a clip of two frames, marked stopped so that the
// format holds it on frame 1 until the pane toggle moves it (it names no class: it has no code).
// Frame 1, the picture view, holds the ImagePane of the character; frame 2, the text view, its
// TextPane or, for a character without a text file, a list holder whose content `vertical`
// carries the character's text. Each pane stands on its own frame alone and at the pane area's
// corner, where its file shows.
#pragma once

#include "tool/CharacterTable.h"
#include "tool/Widgets.h"

#include <string>

namespace brisalm::content {

std::string paneHolder(Widgets& kit, const Character& character);

} // namespace brisalm::content
