// Checks the symbols of a read document against one another.
//
// Every reference resolves to a symbol of a kind that fits (placements: anything but a sound;
// button states: anything but a sound or a button; frame sounds: a sound; the root: a clip); no
// symbol reaches itself through placements and button states; no chain of symbols is longer than
// limits::maxSymbolDepth; and no symbol, instantiated, brings more than limits::maxInstances display
// objects into being at one time. The walk is iterative, so a long chain costs no stack.
#pragma once

#include "runtime/anim/Document.h"
#include "runtime/anim/ErrorSink.h"

namespace brisalm::anim {

bool checkSymbolGraph(ErrorSink& errors, const Document& document);

} // namespace brisalm::anim
