// The exit dialog `messageExit` (class ExitDialog), two frames: frame 1 closed, nothing shown;
// frame 2 a dimmed backdrop that is itself the button `CE`, and a card asking whether to leave
// the app, with `yesExit`, `noExit` and the close button `closeApp`. The buttons exist on frame 2
// only.
#pragma once

#include "tool/Widgets.h"

#include <string>

namespace brisalm::content {

std::string exitDialog(Widgets& kit);

} // namespace brisalm::content
