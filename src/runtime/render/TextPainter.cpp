#include "runtime/render/TextPainter.h"

#include "runtime/render/CairoHandles.h"

namespace brisalm::render {

namespace {

double pixels(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

// A layout without a width (a field that does not wrap) is as wide as its widest line; its
// alignment inside the box is an offset.
double alignmentOffset(PangoLayout* layout, const TextField& field) {
    TextAlign align = field.format().align;
    if (field.wrap() == Wrap::Yes || align == TextAlign::Left) {
        return 0;
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double spare = field.boxWidth() - pixels(logical.width);
    return align == TextAlign::Center ? spare / 2 : spare;
}

// Shows the glyph runs that meet the box and skips the rest, so that a long text costs drawing
// only for what can be seen. Runs come line by line from the top and left to right within a line,
// so a run below the box ends the walk and one past its right edge ends its line. Glyphs may reach
// past their run's logical box (marks, overhangs): `margin`.
void showRunsInBox(cairo_t* cr, PangoLayout* layout, const TextField& field, double offsetX) {
    const double margin = field.format().size;
    const char* text = pango_layout_get_text(layout);
    LayoutIterPtr iter(pango_layout_get_iter(layout));
    bool more = true;
    while (more) {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter.get()); // null at a line's end
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(iter.get(), nullptr, &logical);
        double top = pixels(logical.y), left = offsetX + pixels(logical.x);
        if (top > field.boxHeight() + margin) {
            break;
        }
        if (run && left > field.boxWidth() + margin) {
            more = pango_layout_iter_next_line(iter.get());
            continue;
        }
        if (run && top + pixels(logical.height) >= -margin && left + pixels(logical.width) >= -margin) {
            cairo_move_to(cr, left, pixels(pango_layout_iter_get_baseline(iter.get())));
            pango_cairo_show_glyph_item(cr, text, run);
        }
        more = pango_layout_iter_next_run(iter.get());
    }
}

} // namespace

void paintText(cairo_t* cr, PangoLayout* layout, const TextField& field, PaintMode mode, double alpha) {
    cairo_rectangle(cr, 0, 0, field.boxWidth(), field.boxHeight());
    cairo_clip(cr);
    // No pango_cairo_update_layout: it lays the text out again on every call. The layout's metrics
    // are unhinted, so it holds under any matrix, and cairo renders the glyphs for the current one.
    setSourceColour(cr, field.format().colour, mode, alpha);
    showRunsInBox(cr, layout, field, alignmentOffset(layout, field));
}

} // namespace brisalm::render
