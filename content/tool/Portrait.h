// The artwork of a character's portrait, drawn on the pane area's box (400 × 440, PaneArea.h):
// a backdrop with its pattern and a hill, and a figure in front of it whose parts lie on three
// layers, so that the poses of the picture's scene (PortraitPoses.h) fall between them: the eyes
// over the face and under the glasses.
#pragma once

#include "tool/PortraitLook.h"
#include "tool/ShapeBuilder.h"

namespace brisalm::content {

struct Portrait {
    ShapeBuilder backdrop;    // sky, pattern, ground
    ShapeBuilder figureBack;  // hair behind the head, the body and neck
    ShapeBuilder head;        // ears, face, nose
    ShapeBuilder figureFront; // hair over the head and the accessory, over the poses
};

Portrait drawPortrait(const PortraitLook& look);

} // namespace brisalm::content
