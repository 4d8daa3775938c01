// Root frame 3, the letter screen ("abc"): a heading with its own sound toggle and the 24 letter
// buttons `alef_btn` .. `yaa_btn` in a right-to-left grid of 4 columns and 6 rows, the first
// letter at the top right. Entering it starts a soft chord (a frame sound of root frame 3) that
// plays on into a letter page.
#pragma once

#include "tool/ClipBuilder.h"
#include "tool/Widgets.h"

namespace brisalm::content {

void placeLetterScreen(Widgets& kit, ClipBuilder& root);

} // namespace brisalm::content
