// The side menu `Cmenu` (class SideMenu), two frames: frame 1 closed, nothing shown; frame 2 a
// panel at the right edge over a dimmed screen, with six buttons: `otherApp`, `facebook`,
// `linkedin`, `contactUs`, `aboutUs` and `Emenu` (close). The buttons exist on frame 2 only.
#pragma once

#include "tool/Widgets.h"

#include <string>

namespace brisalm::content {

std::string sideMenu(Widgets& kit);

} // namespace brisalm::content
