#include "runtime/io/Bytes.h"

#include <sys/mman.h>

namespace brisalm::io {

namespace {

constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
// Below this, a buffer spans too few huge pages for the advice to matter.
constexpr std::size_t adviseFrom = 8 * hugePage;

} // namespace

void reserveBytes(Bytes& bytes, std::size_t capacity) {
    bytes.reserve(capacity);
    if (bytes.capacity() < adviseFrom) {
        return;
    }
    // Only the whole huge pages inside the buffer; the advice is a hint, and its failure harmless.
    auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
    auto end = start + bytes.capacity();
    auto first = (start + hugePage - 1) & ~(hugePage - 1);
    auto last = end & ~(hugePage - 1);
    if (first < last) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

} // namespace brisalm::io
