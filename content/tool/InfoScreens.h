// The quieter screens: About ("AboutUs", a short text about the app), Contact ("ContactUs", the
// contact panel `contactPanel`), and the note on root frame 35, where "previous" from the first
// character page lands. Frames 28 and 31 to 34 show only the shared chrome.
#pragma once

#include "tool/ClipBuilder.h"
#include "tool/Widgets.h"

namespace brisalm::content {

void placeAboutScreen(Widgets& kit, ClipBuilder& root);
void placeContactScreen(Widgets& kit, ClipBuilder& root);
void placeBeforeFirstPage(Widgets& kit, ClipBuilder& root);

} // namespace brisalm::content
