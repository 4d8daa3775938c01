// LayerCache: pictures of the frame as it stands after its first steps (see DamageTracker), so that
// a frame whose first steps did not change starts from a copy instead of drawing them again.
//
// Each picture is a whole frame, white and then the steps up to its own, kept while no frame
// changes any of those steps. At most `kPictures` are kept; the one used or made least recently
// goes first. Private to the renderer.
#pragma once

#include "runtime/render/CairoHandles.h"

#include <cstddef>
#include <list>

namespace brisalm::render {

class LayerCache {
public:
    static constexpr std::size_t kPictures = 3;

    struct Picture {
        std::size_t step; // the last step drawn in it
        SurfacePtr surface;
    };

    // The picture with the most steps among those of steps before `before`, or null.
    const Picture* find(std::size_t before);
    void add(Picture picture);
    // Forgets the pictures that hold step `changed` or a later one: a frame changed it.
    void forgetFrom(std::size_t changed);

private:
    std::list<Picture> m_pictures; // most recently used first
};

} // namespace brisalm::render
