/*
 * Makes bitmaps as shared objects; create is the public way in, since the constructor is
 * protected.
 */
#include "runtime/display/Bitmap.h"

namespace brisalm {

std::shared_ptr<Bitmap> Bitmap::create(std::shared_ptr<const Bytes> png, int width, int height) {
    return std::shared_ptr<Bitmap>(new Bitmap(std::move(png), width, height));
}

} // namespace brisalm
