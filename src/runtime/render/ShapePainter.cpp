/*
 * Paints vector graphics with cairo, one path after another in list order. A path is first checked
 * for finite numbers, then traced by Tracer into cairo's current path, and last filled and stroked
 * from that single trace. Coverage mode goes through the same steps but leaves the stroke out.
 */
#include "runtime/render/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace brisalm::render {

namespace {

// The control distance that makes a cubic Bezier the closest match to a quarter ellipse.
constexpr double kKappa = 0.5522847498307936;

// Joins several lambdas into one overload set for std::visit, which does not compile if a command
// type has no handler.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

template <class... D> bool allFinite(D... values) {
    return (std::isfinite(values) && ...);
}

bool isFinite(const PathCommand& command) {
    return std::visit(
        Overloaded{
            [](const MoveTo& c) { return allFinite(c.x, c.y); },
            [](const LineTo& c) { return allFinite(c.x, c.y); },
            [](const CurveTo& c) { return allFinite(c.cx, c.cy, c.x, c.y); },
            [](const Rect& c) { return allFinite(c.x, c.y, c.w, c.h); },
            [](const RoundRect& c) { return allFinite(c.x, c.y, c.w, c.h, c.ellipseW, c.ellipseH); },
            [](const Ellipse& c) { return allFinite(c.x, c.y, c.w, c.h); },
        },
        command);
}

// Goes from the rightmost point through bottom, left and top, four quarter curves in all. For x 0,
// y 0, w 10, h 4 it starts at (10, 2) and next reaches (5, 4).
void traceEllipse(cairo_t* cr, const Ellipse& e) {
    double rx = e.w / 2, ry = e.h / 2, cx = e.x + rx, cy = e.y + ry, kx = rx * kKappa, ky = ry * kKappa;
    cairo_move_to(cr, cx + rx, cy);
    cairo_curve_to(cr, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    cairo_close_path(cr);
}

void traceRoundRect(cairo_t* cr, RoundRect r) {
    // Negative sizes are turned round so that the corner sums below hold: x 10 with w -4 becomes x
    // 6 with w 4.
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    // The ellipse sizes are full diameters, capped at the side so that opposite corners cannot
    // overlap: w 10 with ellipseW 30 gives rx 5.
    double rx = std::min(std::abs(r.ellipseW), r.w) / 2, ry = std::min(std::abs(r.ellipseH), r.h) / 2;
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        return;
    }
    double left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h, kx = rx * kKappa, ky = ry * kKappa;
    cairo_move_to(cr, left + rx, top);
    cairo_line_to(cr, right - rx, top);
    cairo_curve_to(cr, right - rx + kx, top, right, top + ry - ky, right, top + ry);
    cairo_line_to(cr, right, bottom - ry);
    cairo_curve_to(cr, right, bottom - ry + ky, right - rx + kx, bottom, right - rx, bottom);
    cairo_line_to(cr, left + rx, bottom);
    cairo_curve_to(cr, left + rx - kx, bottom, left, bottom - ry + ky, left, bottom - ry);
    cairo_line_to(cr, left, top + ry);
    cairo_curve_to(cr, left, top + ry - ky, left + rx - kx, top, left + rx, top);
    cairo_close_path(cr);
}

// Traces the commands with the pen model of hit tests: the pen starts at (0, 0), lines and curves
// go on from the pen, and closed figures (rectangles, ellipses) leave the pen where it was.
class Tracer {
public:
    explicit Tracer(cairo_t* cr) : m_cr(cr) {}

    void operator()(const MoveTo& c) {
        cairo_move_to(m_cr, c.x, c.y);
        m_pen = {c.x, c.y};
        m_open = true;
    }
    void operator()(const LineTo& c) {
        openAtPen();
        cairo_line_to(m_cr, c.x, c.y);
        m_pen = {c.x, c.y};
    }
    void operator()(const CurveTo& c) {
        openAtPen();
        // The quadratic (p0, c, p) as the cubic with controls p0 + 2/3 (c - p0) and p + 2/3 (c - p).
        Point p0 = m_pen;
        // From pen (0, 0) with control (3, 3) and end (6, 0), the cubic's controls are (2, 2) and
        // (4, 2).
        cairo_curve_to(m_cr, p0.x + 2.0 / 3 * (c.cx - p0.x), p0.y + 2.0 / 3 * (c.cy - p0.y),
                       c.x + 2.0 / 3 * (c.cx - c.x), c.y + 2.0 / 3 * (c.cy - c.y), c.x, c.y);
        m_pen = {c.x, c.y};
    }
    void operator()(const Rect& c) {
        cairo_rectangle(m_cr, c.x, c.y, c.w, c.h);
        // Cairo's current point now lies on this figure and not at the pen, so the next line or
        // curve must first move back there.
        m_open = false;
    }
    void operator()(const RoundRect& c) {
        traceRoundRect(m_cr, c);
        m_open = false;
    }
    void operator()(const Ellipse& c) {
        traceEllipse(m_cr, c);
        m_open = false;
    }

private:
    void openAtPen() {
        if (!m_open) {
            cairo_move_to(m_cr, m_pen.x, m_pen.y);
            m_open = true;
        }
    }

    cairo_t* m_cr;
    Point m_pen;
    bool m_open = false;
};

// The stroke width in user units; a width of 0 is a hairline of one device pixel.
double strokeWidth(cairo_t* cr, double width) {
    if (width > 0) {
        return width;
    }
    // Measures one device pixel in user units: under a scale of 2 it is 0.5 long. Taking the
    // length of the vector keeps this right under rotation.
    double dx = 1, dy = 0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

void paintPath(cairo_t* cr, const Path& path, PaintMode mode, double alpha) {
    bool fill = path.fill.has_value();
    // A negative, NaN or infinite width drops the stroke alone; the fill still goes ahead.
    bool line =
        mode == PaintMode::Colour && path.line && path.line->width >= 0 && std::isfinite(path.line->width);
    if (!fill && !line) {
        return;
    }
    // Checked in full before tracing, so one bad number drops the whole path and cairo gets
    // neither half a figure nor a NaN.
    for (const auto& command : path.commands) {
        if (!isFinite(command)) {
            return;
        }
    }
    cairo_new_path(cr);
    Tracer tracer(cr);
    for (const auto& command : path.commands) {
        // The tracer is passed as an lvalue, so its pen and open flag carry over from one command
        // to the next.
        std::visit(tracer, command);
    }
    if (fill) {
        setSourceColour(cr, *path.fill, mode, alpha);
        // A plain fill clears cairo's path, so it is preserved when a stroke still has to follow
        // it.
        line ? cairo_fill_preserve(cr) : cairo_fill(cr);
    }
    if (line) {
        cairo_set_line_width(cr, strokeWidth(cr, path.line->width));
        setSourceColour(cr, path.line->colour, mode, alpha);
        cairo_stroke(cr);
    }
}

} // namespace

void paintGraphics(cairo_t* cr, const Graphics& graphics, PaintMode mode, double alpha) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& path : graphics.paths()) {
        paintPath(cr, path, mode, alpha);
    }
}

} // namespace brisalm::render
