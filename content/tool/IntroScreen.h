// Root frame 1: the intro. A full-screen background and the clip `intro` (class IntroClip, its
// end frame 94 as parameter): the logo grows in, then the app's name and a line under it fade
// in. The clip carries no frame action; its class moves the root to the main screen.
#pragma once

#include "tool/ClipBuilder.h"
#include "tool/Widgets.h"

namespace brisalm::content {

inline constexpr int introFrames = 100;
inline constexpr int introEndFrame = 94;

void placeIntroScreen(Widgets& kit, ClipBuilder& root);

} // namespace brisalm::content
