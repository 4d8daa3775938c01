// Root frames 36 to 135, the character pages (character N on frame 35 + N): a heading with the
// character's name, the pane area with the page's own pane holder `cb1_m` (one placement per
// page, so that each page brings a new one), and along the bottom the buttons `previousIt` and
// `nextIt` and the pane toggle `ti` (class PaneToggle), one placement each over all the pages.
#pragma once

#include "tool/CharacterTable.h"
#include "tool/ClipBuilder.h"
#include "tool/Widgets.h"

namespace brisalm::content {

void placeCharacterPages(Widgets& kit, ClipBuilder& root, const CharacterTable& characters);
// The text symbol of the page's heading, the character's name.
std::string pageHeadingSymbol(int number);
// The card of the text that pages 12 and 22 show in a list holder (CharacterText.h).
std::string textHolderCard(int number);

} // namespace brisalm::content
