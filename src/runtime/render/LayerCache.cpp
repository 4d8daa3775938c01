/*
 * Recency is the list's order: a picture found or added moves to the front, so the back is the one
 * to evict.
 */
#include "runtime/render/LayerCache.h"

namespace brisalm::render {

const LayerCache::Picture* LayerCache::find(std::size_t before) {
    auto best = m_pictures.end();
    for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it) {
        // Strictly below: with pictures of steps 9 and 20, `find(20)` gives the one of step 9.
        if (it->step < before && (best == m_pictures.end() || it->step > best->step)) {
            best = it;
        }
    }
    if (best == m_pictures.end()) {
        return nullptr;
    }
    // Relinks the node without copying the picture; the pointer returned holds until `add` or
    // `forgetFrom` removes that picture.
    m_pictures.splice(m_pictures.begin(), m_pictures, best);
    return &m_pictures.front();
}

void LayerCache::add(Picture picture) {
    m_pictures.push_front(std::move(picture));
    if (m_pictures.size() > kPictures) {
        m_pictures.pop_back();
    }
}

void LayerCache::forgetFrom(std::size_t changed) {
    m_pictures.remove_if([changed](const Picture& picture) { return picture.step >= changed; });
}

} // namespace brisalm::render
