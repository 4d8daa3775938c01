// Reads one entry of a document's symbol table into a Symbol.
//
// Checks everything that can be checked inside the symbol itself: field types, ranges, counts,
// frame numbers against the clip's own frames, labels of own gotos, masks against sibling names,
// PNG and WAV headers. References to other symbols are left to checkSymbolGraph().
#pragma once

#include "runtime/anim/Document.h"
#include "runtime/anim/ErrorSink.h"
#include "runtime/anim/ObjectReader.h"

namespace brisalm::anim {

bool readSymbol(ErrorSink& errors, const Json& value, const JsonPath& where, Symbol& out);

} // namespace brisalm::anim
