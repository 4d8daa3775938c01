// Decoding of the base64 text that JSON files use for PNG and WAV bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brisalm::anim {

// Standard alphabet (RFC 4648 section 4). '=' padding is optional, but when present it must
// complete the last group; any other character, whitespace included, makes the text invalid.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

} // namespace brisalm::anim
