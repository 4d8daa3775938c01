/*
 * Shortens the record after a back move: 1, 4, 7 becomes 1.
 */
#include "shell/BackHistory.h"

namespace brisalm::shell {

void BackHistory::cutAfterBack() {
    if (m_frames.size() >= 2) {
        m_frames.resize(m_frames.size() - 2);
    }
}

} // namespace brisalm::shell
