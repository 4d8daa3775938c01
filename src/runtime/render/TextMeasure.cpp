/*
 * Measures a field by laying it out through a temporary layout cache on a one-pixel surface, then
 * compares the extent with the box. Nothing is drawn; the surface is there only because a layout
 * needs a cairo context.
 */
#include "runtime/render/TextMeasure.h"

#include "runtime/render/CairoHandles.h"
#include "runtime/render/TextLayoutCache.h"

namespace brisalm {

namespace {

// Half a pixel for rounding: a box made to hold its lines exactly still holds them.
constexpr double tolerance = 0.5;

} // namespace

TextExtent measureText(const TextField& field) {
    render::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    render::ContextPtr cr(cairo_create(surface.get()));
    render::TextLayoutCache layouts;
    const render::LaidOutText* text = layouts.find(cr.get(), field);
    if (text == nullptr) {
        return {};
    }
    PangoRectangle logical;
    // Logical extents count advances and line heights rather than the ink of the glyphs.
    pango_layout_get_extents(text->layout.get(), nullptr, &logical);
    return {static_cast<double>(logical.width) / PANGO_SCALE,
            static_cast<double>(logical.height) / PANGO_SCALE};
}

bool fitsItsBox(const TextField& field) {
    TextExtent extent = measureText(field);
    bool tallEnough = extent.height <= field.boxHeight() + tolerance;
    // A wrapping field is judged by height alone. For one that does not wrap, a box 100 wide
    // accepts a line of up to 100.5.
    bool wideEnough = field.wrap() == Wrap::Yes || extent.width <= field.boxWidth() + tolerance;
    return tallEnough && wideEnough;
}

} // namespace brisalm
