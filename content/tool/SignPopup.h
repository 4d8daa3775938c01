// The sign popup `characterSign`: a root clip of 101 frames held on frame 1, its rest state, by
// the format's stopped flag; frame N + 1 is the sign frame of character N, where the entries'
// sign buttons send it. The sign frames are empty until the sign clips are drawn.
#pragma once

#include "tool/ClipBuilder.h"
#include "tool/Widgets.h"

namespace brisalm::content {

// One placement over `span`, the screens that show entries, so that it stays one object there.
void placeSignPopup(Widgets& kit, ClipBuilder& root, Span span);

} // namespace brisalm::content
