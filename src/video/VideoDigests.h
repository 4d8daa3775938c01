// videoDigests: the SHA-256 digest of each media stem's video as the content server serves it,
// compiled in at build time. Nothing changes it at run time.
#pragma once

#include "runtime/net/Sha256.h"

#include <optional>
#include <string_view>

namespace brisalm::video {

// The digest for `stem` ("001" to "100", "AboutUs"), compared exactly; empty for any other.
std::optional<net::Digest> videoDigest(std::string_view stem);

} // namespace brisalm::video
