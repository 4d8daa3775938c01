// BitmapCache: decoded PNG images, one per byte buffer.
//
// Keyed by the buffer's shared_ptr identity without holding it: an entry whose buffer has gone is
// dropped by `evictDead`. Bytes that do not decode are remembered as such, so they are tried once.
// Private to the renderer.
#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/render/CairoHandles.h"

#include <map>
#include <memory>

namespace brisalm::render {

class BitmapCache {
public:
    using Bytes = Bitmap::Bytes;

    // The image decoded from `png` (owned by the cache), or null when the bytes are not a PNG that
    // decodes, or one too large to show.
    cairo_surface_t* find(const std::shared_ptr<const Bytes>& png);
    void evictDead();

private:
    std::map<std::weak_ptr<const Bytes>, SurfacePtr, std::owner_less<>> m_images;
};

} // namespace brisalm::render
