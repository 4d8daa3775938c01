/*
 * Returns the body cap compiled in through BRISALM_MAX_BODY_BYTES.
 */
#include "runtime/net/Network.h"

namespace brisalm::net {

std::uint64_t buildMaxBodyBytes() {
    return BRISALM_MAX_BODY_BYTES;
}

} // namespace brisalm::net
