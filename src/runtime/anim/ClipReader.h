// Reads the body of a clip symbol: frames, labels, placements, frame actions and frame sounds.
#pragma once

#include "runtime/anim/Document.h"
#include "runtime/anim/ObjectReader.h"

namespace brisalm::anim {

// `fields` reads the symbol's object; its kind and class fields are read by the caller.
bool readClip(ObjectReader& fields, ClipSymbol& out);

} // namespace brisalm::anim
