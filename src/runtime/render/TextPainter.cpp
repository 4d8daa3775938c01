#include "runtime/render/TextPainter.h"

#include "runtime/render/CairoHandles.h"

namespace brisalm::render {

namespace {

double pixels(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

// A layout without a width (a field that does not wrap) is as wide as its widest line; its
// alignment inside the box is an offset.
double alignmentOffset(const LaidOutText& text, const TextField& field) {
    TextAlign align = field.format().align;
    if (field.wrap() == Wrap::Yes || align == TextAlign::Left) {
        return 0;
    }
    double spare = field.boxWidth() - pixels(text.logicalWidth);
    return align == TextAlign::Center ? spare / 2 : spare;
}

// Shows the glyph runs that meet the box and skips the rest, so that a long text costs drawing
// only for what can be seen. Runs come line by line from the top and left to right within a line,
// so a run below the box ends the walk and one past its right edge ends its line. Glyphs may reach
// past their run's logical box (marks, overhangs): `margin`.
void showRunsInBox(cairo_t* cr, const LaidOutText& text, const TextField& field, double offsetX) {
    const double margin = field.format().size;
    const char* chars = pango_layout_get_text(text.layout.get());
    for (std::size_t i = 0; i < text.runs.size();) {
        const LaidOutText::Run& run = text.runs[i];
        double top = pixels(run.logical.y), left = offsetX + pixels(run.logical.x);
        if (top > field.boxHeight() + margin) {
            break;
        }
        if (run.run && left > field.boxWidth() + margin) {
            i = run.nextLine;
            continue;
        }
        if (run.run && top + pixels(run.logical.height) >= -margin &&
            left + pixels(run.logical.width) >= -margin) {
            cairo_move_to(cr, left, pixels(run.baseline));
            pango_cairo_show_glyph_item(cr, chars, run.run);
        }
        ++i;
    }
}

} // namespace

void paintText(cairo_t* cr, const LaidOutText& text, const TextField& field, PaintMode mode, double alpha) {
    cairo_rectangle(cr, 0, 0, field.boxWidth(), field.boxHeight());
    cairo_clip(cr);
    // No pango_cairo_update_layout: it lays the text out again on every call. The layout's metrics
    // are unhinted, so it holds under any matrix, and cairo renders the glyphs for the current one.
    setSourceColour(cr, field.format().colour, mode, alpha);
    showRunsInBox(cr, text, field, alignmentOffset(text, field));
}

} // namespace brisalm::render
