// Paints a text field's layout in the context's current user space (the field's own coordinates),
// clipped to the field's box. Private to the renderer.
#pragma once

#include "runtime/display/TextField.h"
#include "runtime/render/PaintMode.h"
#include "runtime/render/TextLayoutCache.h"

#include <pango/pangocairo.h>

namespace brisalm::render {

void paintText(cairo_t* cr, const LaidOutText& text, const TextField& field, PaintMode mode, double alpha);

} // namespace brisalm::render
