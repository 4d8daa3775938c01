// How leaf content is painted: in its own colours, or as coverage for a mask (every fill opaque,
// strokes and alpha ignored, so that a mask clips to its filled area). Private to the renderer.
#pragma once

#include "runtime/display/Path.h"

#include <algorithm>
#include <cairo.h>

namespace brisalm::render {

enum class PaintMode { Colour, Coverage };

// `v` clamped to [0, 1]; NaN counts as 0.
inline double unitInterval(double v) {
    return v > 0 ? std::min(v, 1.0) : 0.0;
}

// Sets the source to `colour` with its alpha times `alpha`, or to opaque for coverage.
inline void setSourceColour(cairo_t* cr, const Colour& colour, PaintMode mode, double alpha) {
    if (mode == PaintMode::Coverage) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        return;
    }
    auto channel = [&](int shift) { return ((colour.rgb >> shift) & 0xff) / 255.0; };
    cairo_set_source_rgba(cr, channel(16), channel(8), channel(0), unitInterval(colour.alpha) * alpha);
}

} // namespace brisalm::render
