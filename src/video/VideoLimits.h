// The largest video the app downloads or reads back from storage. The Parts of the app set no
// bound, which would let one response or one stored file take all memory; the build sets one
// (BRISALM_MAX_VIDEO_BYTES, 64 MiB by default: sixteen times the largest video served).
#pragma once

#include <cstddef>

namespace brisalm::video {

inline constexpr std::size_t maxVideoBytes = BRISALM_MAX_VIDEO_BYTES;

} // namespace brisalm::video
