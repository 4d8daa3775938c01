// A character's picture file, images/image_NNN.anim: the portrait on the pane area's box, with the
// first letter of the character's name on a disc at the top right, and the clip `scene` that
// steps the portrait through its three poses.
//
// `scene` is marked stopped, so it rests on frame 1 until its scripted clips move it: a
// PictureAdvanceClip on frames 1 and 2 moves it one frame on each time the advance clip reaches
// its frame 120, four seconds, and a PictureResetClip on frame 3 sends it back to frame 1 at its
// frame 10, a third of a second later. The file carries no other frame actions.
#pragma once

#include "tool/CharacterTable.h"
#include "tool/Json.h"

namespace brisalm::content {

Json buildPictureFile(const Character& character);

} // namespace brisalm::content
