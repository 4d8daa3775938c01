// Root frame 2, the main screen ("main"): the app's title, a framed picture that is the big
// button `main` (it has no handler), a line pointing to the letters button, and a sound toggle.
#pragma once

#include "tool/ClipBuilder.h"
#include "tool/Widgets.h"

namespace brisalm::content {

void placeMainScreen(Widgets& kit, ClipBuilder& root);

} // namespace brisalm::content
