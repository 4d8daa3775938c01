// Reads a clip's declarative frame actions: the only code an animation file can carry.
#pragma once

#include "runtime/anim/Document.h"
#include "runtime/anim/ObjectReader.h"

namespace brisalm::anim {

// Reads the clip object's "actions" field into `clip.actions`; `clip.frames` and `clip.labels`
// must already be read, since gotos within the clip are checked against them.
bool readFrameActions(ObjectReader& fields, ClipSymbol& clip);

} // namespace brisalm::anim
