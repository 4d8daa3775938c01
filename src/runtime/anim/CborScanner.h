// A well-formedness check of CBOR bytes, made before nlohmann-json's reader sees them.
//
// The library's CBOR reader recurses once per chunk header inside an indefinite-length byte or
// text string, without any event a SAX handler could stop, so a few kilobytes of nested 0x5F
// bytes overflow the stack. This scanner walks the item structure iteratively, once, and refuses
// what RFC 8949 (appendix C) calls not well-formed (truncated items, reserved or misplaced
// headers, a string chunk that is not a definite string of its parent's type), trailing bytes,
// tags (the format uses none) and containers nested past limits::maxTreeDepth. What it accepts
// the library's reader handles with bounded recursion.
#pragma once

#include "runtime/anim/ParseError.h"

#include <cstdint>
#include <optional>
#include <span>

namespace brisalm::anim {

std::optional<ParseError> checkCborStructure(std::span<const std::uint8_t> bytes);

} // namespace brisalm::anim
