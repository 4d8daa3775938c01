// UTF-8 checks for strings that reach the parser without the JSON lexer's own check (CBOR).
#pragma once

#include <cstddef>
#include <string_view>

namespace brisalm::anim {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text);

// Code points of valid UTF-8 text.
std::size_t codePointCount(std::string_view text);

} // namespace brisalm::anim
