// Bytes: the runtime's byte buffer (file contents, download bodies), and how a large one is
// reserved.
//
// `reserveBytes` reserves room for `capacity` bytes and asks the kernel to back a large buffer
// with huge pages, so that filling hundreds of MiB costs a few page faults instead of one per
// 4 KiB. It changes nothing else: the bytes and the size are what the vector says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brisalm::io {

using Bytes = std::vector<std::uint8_t>;

void reserveBytes(Bytes& bytes, std::size_t capacity);

} // namespace brisalm::io
