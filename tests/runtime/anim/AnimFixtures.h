// Inputs for the parser tests: the valid document of tests/data/anim and ways to re-encode it.
#pragma once

#include "runtime/anim/Document.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace brisalm::anim::test {

using Json = nlohmann::json;

// tests/data/anim/NAME, whole.
Bytes readDataFile(const std::string& name);

// valid.json: one of every kind of symbol, field and action, with base64 media.
Json validTree();

Bytes jsonBytes(const Json& tree);
Bytes cborBytes(const Json& tree);

// The tree with every base64 "png" and "wav" value replaced by its bytes (a CBOR byte string).
Json withBinaryMedia(Json tree);

// The smallest valid document: a root clip "Main" and nothing else; add symbols to it.
Json minimalTree();

// A PNG signature and IHDR chunk declaring `width` x `height`, and nothing after them.
Bytes pngHeader(std::uint32_t width, std::uint32_t height);

} // namespace brisalm::anim::test
