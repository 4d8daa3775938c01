// Reads the top level of a parsed animation file into a Document: format name and version,
// frame rate, stage size, root and the symbol table (each symbol through readSymbol()).
#pragma once

#include "runtime/anim/Document.h"
#include "runtime/anim/ErrorSink.h"
#include "runtime/anim/ValueReader.h"

namespace brisalm::anim {

inline constexpr std::string_view formatName = "brisalm-anim";
inline constexpr int formatVersion = 1;

bool readDocument(ErrorSink& errors, const Json& tree, Document& out);

} // namespace brisalm::anim
