// The video items of the character pages and the About screen (class VideoItem, one symbol per
// media stem): a bar at the foot of the screen with the button `btn1`, the stored-state display
// `vv`, the spinner `loading`, the percentage text `status1` and the no-connection warning `ww` on
// its frame 2, and on its frame 3 ("ss") the host clip `mc1`, a dark frame over the screen's
// picture area in which the stored video plays.
#pragma once

#include "tool/ClipBuilder.h"
#include "tool/Widgets.h"

#include <string>

namespace brisalm::content {

// Places the item of stem NNN on character page N and the item of stem AboutUs on the About
// screen, each under the name "video".
void placeVideoItems(Widgets& kit, ClipBuilder& root);

} // namespace brisalm::content
