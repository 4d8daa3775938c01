// The contact panel (class ContactPanel), 34 frames: a card that rises and fades in, and seven
// link buttons `address`, `tele1`, `tele2`, `tele3`, `fax`, `mail1` and `web`, each one placement
// over frames 1 to 34 that slides in after the one above it. The clip carries no frame action;
// its class stops it on frame 34.
#pragma once

#include "tool/Widgets.h"

#include <string>

namespace brisalm::content {

inline constexpr int contactPanelFrames = 34;

std::string contactPanel(Widgets& kit);

} // namespace brisalm::content
