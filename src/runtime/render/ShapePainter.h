// Paints a shape's Graphics in the context's current user space: each path traced exactly
// (quadratic curves raised to cubics, rounded rectangles and ellipses as elliptic arcs), filled
// with the non-zero rule and stroked with round joins and caps. Private to the renderer.
#pragma once

#include "runtime/display/Graphics.h"
#include "runtime/render/PaintMode.h"

#include <cairo.h>

namespace brisalm::render {

void paintGraphics(cairo_t* cr, const Graphics& graphics, PaintMode mode, double alpha);

} // namespace brisalm::render
