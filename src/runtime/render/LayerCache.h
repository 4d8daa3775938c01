// LayerCache: pictures of the frame as it stands after its first steps (see DamageTracker), so that
// a frame whose first steps did not change starts from a copy instead of drawing them again.
//
// Each picture is a whole frame, white and then the steps up to its own, known by the hash of the
// frame after that step. At most `kPictures` are kept; the one used or made least recently goes
// first. Private to the renderer.
#pragma once

#include "runtime/render/CairoHandles.h"

#include <cstdint>
#include <list>
#include <vector>

namespace brisalm::render {

class LayerCache {
public:
    static constexpr std::size_t kPictures = 3;

    struct Picture {
        std::size_t step; // the last step drawn in it
        std::uint64_t hash;
        SurfacePtr surface;
    };

    // The picture with the most steps among those that agree with `afterSteps` before step
    // `before`, or null.
    const Picture* find(const std::vector<std::uint64_t>& afterSteps, std::size_t before);
    void add(Picture picture);

private:
    std::list<Picture> m_pictures; // most recently used first
};

} // namespace brisalm::render
