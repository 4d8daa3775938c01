// The app's main file: the root clip (class RootTimeline, 135 frames, no frame actions of its
// own: its class gives every frame its action) with every screen, control and the intro.
#pragma once

#include "tool/CharacterTable.h"
#include "tool/Json.h"

namespace brisalm::content {

inline constexpr const char* rootSymbol = "Root";

// The whole document of main.anim, with the characters' entries, names and texts from `characters`.
Json buildMainFile(const CharacterTable& characters);

} // namespace brisalm::content
