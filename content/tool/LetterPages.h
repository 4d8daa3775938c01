// Root frames 4 to 27, the 24 letter pages in the order of the letter table: a large heading
// with the letter on an amber disc and its name, and below it the page's character entries, top
// to bottom in number order. Each entry stands three levels below the root: a page whose entries
// fit below the heading places a plain clip `entries` holding the plain clip `list` of entries; a
// longer page places the list holder `listHolder`, whose masked content `vertical` holds them.
// The sign popup `characterSign` lies over all the pages.
#pragma once

#include "tool/CharacterTable.h"
#include "tool/ClipBuilder.h"
#include "tool/Widgets.h"

namespace brisalm::content {

void placeLetterPages(Widgets& kit, ClipBuilder& root, const CharacterTable& characters);

} // namespace brisalm::content
