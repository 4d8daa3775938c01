/*
 * Decodes PNG buffers on first request and keeps the result, failures included, under the buffer's
 * identity. Two buffers with equal bytes are therefore decoded separately.
 */
#include "runtime/render/BitmapCache.h"

#include "runtime/anim/MediaHeaders.h"

#include <cstring>

namespace brisalm::render {

namespace {

// Larger images are refused before decoding: their pixels alone would take a gigabyte.
constexpr std::uint32_t kMaxSide = 8192;

struct MemoryReader {
    const BitmapCache::Bytes& bytes;
    std::size_t at = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* out, unsigned int length) {
    auto& reader = *static_cast<MemoryReader*>(closure);
    // `at` never passes the size, so the subtraction cannot wrap. With 10 bytes and `at` 8, a
    // request for 4 exceeds the 2 left and fails.
    if (length > reader.bytes.size() - reader.at) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(out, reader.bytes.data() + reader.at, length);
    reader.at += length;
    return CAIRO_STATUS_SUCCESS;
}

SurfacePtr decode(const BitmapCache::Bytes& bytes) {
    auto size = anim::readPngSize(bytes);
    if (!size || size->width == 0 || size->height == 0 || size->width > kMaxSide || size->height > kMaxSide) {
        return nullptr;
    }
    MemoryReader reader{bytes};
    SurfacePtr image(cairo_image_surface_create_from_png_stream(readChunk, &reader));
    // On failure cairo returns an error surface rather than null, so the status decides.
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return image;
}

} // namespace

// The returned surface is borrowed: evictDead may destroy it once the buffer has gone.
cairo_surface_t* BitmapCache::find(const std::shared_ptr<const Bytes>& png) {
    if (!png) {
        return nullptr;
    }
    auto it = m_images.find(png);
    if (it == m_images.end()) {
        it = m_images.emplace(png, decode(*png)).first;
    }
    return it->second.get();
}

void BitmapCache::evictDead() {
    // Keys are ordered by owner, which expiry does not change, so dead entries leave the map's
    // order intact.
    std::erase_if(m_images, [](const auto& entry) { return entry.first.expired(); });
}

} // namespace brisalm::render
