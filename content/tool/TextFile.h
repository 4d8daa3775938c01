// A character's text file, text/text_NNN.anim: the character's text card (CharacterText.h) on the
// pane area's box. It carries no scripted clip and no frame action.
#pragma once

#include "tool/CharacterTable.h"
#include "tool/Json.h"

namespace brisalm::content {

Json buildTextFile(const Character& character);
// The text card's name in a text file (CharacterText.h).
inline constexpr const char* textFileCard = "Card";

} // namespace brisalm::content
