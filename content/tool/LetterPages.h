// Root frames 4 to 27, the 24 letter pages in the order of the letter table: a large heading
// with the letter on an amber disc and its name, and room below it for the page's entries.
#pragma once

#include "tool/ClipBuilder.h"
#include "tool/Widgets.h"

namespace brisalm::content {

void placeLetterPages(Widgets& kit, ClipBuilder& root);

} // namespace brisalm::content
