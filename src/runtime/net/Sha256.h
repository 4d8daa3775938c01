// SHA-256 digests (FIPS 180-4) through OpenSSL's EVP interface.
//
// Pure functions: nothing is kept between calls. The digest of a buffer is computed in one pass
// over the caller's bytes, which stay the caller's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brisalm::net {

using Digest = std::array<std::uint8_t, 32>;

Digest sha256(std::span<const std::uint8_t> bytes);

// Lower-case hexadecimal, 64 characters.
std::string toHex(const Digest& digest);
// The digest written as 64 hexadecimal characters (either case); empty for anything else.
std::optional<Digest> digestFromHex(std::string_view hex);

} // namespace brisalm::net
