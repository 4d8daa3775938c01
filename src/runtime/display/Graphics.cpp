/*
 * Records pen and shape calls as styled paths and answers bounds and hit queries on them. Style
 * calls go through startPath(), which opens a path with the styles in force; drawing calls go
 * through current(), which supplies the last path. bounds() reads the commands themselves, while
 * contains() works on outlines flattened into points and kept until the revision moves. Edits have
 * to reach noteChange(), otherwise the kept outlines go stale and the owner is not marked as
 * changed.
 */
#include "runtime/display/Graphics.h"

#include "runtime/display/DisplayObject.h"

#include <cmath>

namespace brisalm {

namespace {

constexpr int kCurveSteps = 16;
constexpr int kEllipseSteps = 48;

// Merges lambdas into one overload set for std::visit, so a path command type without a handler
// fails to compile rather than being skipped.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// Both ends are emitted, so 12 steps give 13 points; with y pointing down, growing angles run
// clockwise.
void appendEllipseArc(std::vector<Point>& out, double cx, double cy, double rx, double ry, double from,
                      double to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        double t = from + (to - from) * i / steps;
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

std::vector<Point> roundRectPolygon(const RoundRect& r) {
    // The ellipse sizes are full diameters, and a radius stops at half the side: w = 100 with
    // ellipseW = 300 gives rx = 50, so opposite corners meet instead of crossing.
    double rx = std::min(std::abs(r.ellipseW) / 2, std::abs(r.w) / 2);
    double ry = std::min(std::abs(r.ellipseH) / 2, std::abs(r.h) / 2);
    std::vector<Point> out;
    constexpr int steps = kEllipseSteps / 4;
    appendEllipseArc(out, r.x + r.w - rx, r.y + ry, rx, ry, -M_PI / 2, 0, steps);
    appendEllipseArc(out, r.x + r.w - rx, r.y + r.h - ry, rx, ry, 0, M_PI / 2, steps);
    appendEllipseArc(out, r.x + rx, r.y + r.h - ry, rx, ry, M_PI / 2, M_PI, steps);
    appendEllipseArc(out, r.x + rx, r.y + ry, rx, ry, M_PI, 3 * M_PI / 2, steps);
    return out;
}

// Non-zero winding rule.
bool insidePolygon(const std::vector<Point>& poly, Point p) {
    int winding = 0;
    for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
        Point a = poly[i], b = poly[(i + 1) % n];
        double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        // An edge includes its smaller y and excludes its larger one, so a vertex shared by two
        // rising edges counts once and level edges never count. The sign of cross keeps only
        // crossings to the right of p: in a square from (0, 0) to (10, 10), the point (5, 5) gets
        // 1, while (-5, 5) meets both sides and gets 1 - 1 = 0.
        if (a.y <= p.y) {
            if (b.y > p.y && cross > 0) {
                ++winding;
            }
        } else if (b.y <= p.y && cross < 0) {
            --winding;
        }
    }
    return winding != 0;
}

double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment, which gives strokes round ends; a segment
    // of no length falls back to its start and avoids dividing by zero.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

using Outline = Graphics::Outline;

bool onStroke(const Outline& outline, Point p, double halfWidth) {
    const auto& poly = outline.points;
    // Four points give three segments when open and four when closed, the last one running back to
    // the first point.
    for (std::size_t i = 0; i + 1 < poly.size() + (outline.closed ? 1 : 0); ++i) {
        if (distanceToSegment(p, poly[i], poly[(i + 1) % poly.size()]) <= halfWidth) {
            return true;
        }
    }
    return false;
}

std::vector<Outline> flatten(const Path& path) {
    std::vector<Outline> out;
    Point pen{0, 0};
    // Yields the outline being drawn, or starts one at the pen after a closed shape or at the
    // beginning of the path, where the pen is at (0, 0). Shapes do not move the pen, so a line
    // after a rectangle starts where the pen was before it.
    auto open = [&]() -> std::vector<Point>& {
        if (out.empty() || out.back().closed || out.back().points.empty()) {
            out.push_back({{pen}, false});
        }
        return out.back().points;
    };
    for (const auto& cmd : path.commands) {
        std::visit(
            Overloaded{
                [&](const MoveTo& m) {
                    pen = {m.x, m.y};
                    out.push_back({{pen}, false});
                },
                [&](const LineTo& l) {
                    open().push_back({l.x, l.y});
                    pen = {l.x, l.y};
                },
                [&](const CurveTo& c) {
                    auto& poly = open();
                    Point start = pen;
                    // Starts at 1 because the outline already ends at the curve's start.
                    for (int i = 1; i <= kCurveSteps; ++i) {
                        double t = double(i) / kCurveSteps, u = 1 - t;
                        poly.push_back({u * u * start.x + 2 * u * t * c.cx + t * t * c.x,
                                        u * u * start.y + 2 * u * t * c.cy + t * t * c.y});
                    }
                    pen = {c.x, c.y};
                },
                [&](const Rect& r) {
                    out.push_back(
                        {{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}, true});
                },
                [&](const RoundRect& r) {
                    out.push_back({roundRectPolygon(r), true});
                },
                [&](const Ellipse& e) {
                    std::vector<Point> poly;
                    appendEllipseArc(poly, e.x + e.w / 2, e.y + e.h / 2, e.w / 2, e.h / 2, 0, 2 * M_PI,
                                     kEllipseSteps);
                    out.push_back({std::move(poly), true});
                },
            },
            cmd);
    }
    // A move with nothing drawn after it leaves a single point, which has neither area nor
    // segment.
    std::erase_if(out, [](const Outline& outline) { return outline.points.size() < 2; });
    return out;
}

} // namespace

Graphics::Graphics(DisplayObject& owner) : m_owner(owner) {}

void Graphics::noteChange() {
    ++m_revision;
    m_owner.noteDrawnChange();
}

Path& Graphics::current() {
    if (m_paths.empty()) {
        startPath();
    }
    noteChange();
    return m_paths.back();
}

void Graphics::startPath() {
    // Replaces a path nothing was drawn in, so beginFill() followed by lineStyle() leaves one path
    // carrying both styles.
    if (!m_paths.empty() && m_paths.back().commands.empty()) {
        m_paths.pop_back();
    }
    m_paths.push_back(Path{m_fill, m_line, {}});
    noteChange();
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    m_fill = Colour{rgb, alpha};
    startPath();
}

void Graphics::endFill() {
    m_fill.reset();
    startPath();
}

void Graphics::lineStyle(double width, std::uint32_t rgb, double alpha) {
    m_line = LineStyle{width, Colour{rgb, alpha}};
    startPath();
}

void Graphics::clearLineStyle() {
    m_line.reset();
    startPath();
}

void Graphics::moveTo(double x, double y) {
    current().commands.push_back(MoveTo{x, y});
}
void Graphics::lineTo(double x, double y) {
    current().commands.push_back(LineTo{x, y});
}
void Graphics::curveTo(double cx, double cy, double x, double y) {
    current().commands.push_back(CurveTo{cx, cy, x, y});
}
void Graphics::drawRect(double x, double y, double w, double h) {
    current().commands.push_back(Rect{x, y, w, h});
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    current().commands.push_back(RoundRect{x, y, w, h, ew, eh});
}
void Graphics::drawEllipse(double x, double y, double w, double h) {
    current().commands.push_back(Ellipse{x, y, w, h});
}
void Graphics::drawCircle(double cx, double cy, double r) {
    drawEllipse(cx - r, cy - r, 2 * r, 2 * r);
}

void Graphics::addPath(Path path) {
    m_paths.push_back(std::move(path));
    noteChange();
}

void Graphics::clear() {
    m_paths.clear();
    // Styles go too, so what is drawn next has neither fill nor line until one is set, and cannot
    // be hit.
    m_fill.reset();
    m_line.reset();
    noteChange();
}

Bounds Graphics::bounds(const Matrix& m) const {
    Bounds out;
    for (const auto& path : m_paths) {
        Bounds box;
        // A stroke widens the outline by half its width in the shape's own coordinates.
        double half = path.line ? path.line->width / 2 : 0;
        auto add = [&](double x, double y) {
            // Offsets are applied before the matrix, so the stroke scales with the shape: a width
            // of 4 under a scale of 3 adds 6 on each side.
            for (double dx : {-half, half}) {
                for (double dy : {-half, half}) {
                    box.include(m.apply(Point{x + dx, y + dy}));
                }
            }
        };
        auto addBox = [&](double x, double y, double w, double h) {
            add(x, y);
            add(x + w, y);
            add(x, y + h);
            add(x + w, y + h);
        };
        for (const auto& cmd : path.commands) {
            std::visit(Overloaded{
                           [&](const MoveTo& c) { add(c.x, c.y); },
                           [&](const LineTo& c) { add(c.x, c.y); },
                           [&](const CurveTo& c) {
                               add(c.cx, c.cy);
                               add(c.x, c.y);
                           },
                           [&](const Rect& c) { addBox(c.x, c.y, c.w, c.h); },
                           [&](const RoundRect& c) { addBox(c.x, c.y, c.w, c.h); },
                           [&](const Ellipse& c) { addBox(c.x, c.y, c.w, c.h); },
                       },
                       cmd);
        }
        out.include(box);
    }
    return out;
}

const Graphics::HitShape& Graphics::hitShape() const {
    // The flag is needed because an unbuilt cache and an untouched drawing both have revision 0.
    if (m_hitShape.built && m_hitShape.revision == m_revision) {
        return m_hitShape;
    }
    m_hitShape = HitShape{m_revision, true, {}, {}, true};
    for (const auto& path : m_paths) {
        // Unstyled paths still get an empty list, so that index i here and in m_paths means the
        // same path in contains().
        m_hitShape.outlines.push_back(path.fill || path.line ? flatten(path) : std::vector<Outline>{});
        double half = path.line ? path.line->width / 2 : 0;
        for (const auto& outline : m_hitShape.outlines.back()) {
            for (Point q : outline.points) {
                // What is not a number leaves no box to speak of: such a shape is tested in full.
                m_hitShape.boxed =
                    m_hitShape.boxed && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(half);
                m_hitShape.cover.include(Bounds::of(q.x - half, q.y - half, 2 * half, 2 * half));
            }
        }
    }
    return m_hitShape;
}

bool Graphics::contains(Point p) const {
    const HitShape& shape = hitShape();
    if (shape.boxed && !shape.cover.contains(p)) {
        return false;
    }
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        const Path& path = m_paths[i];
        for (const auto& outline : shape.outlines[i]) {
            // Alpha is not consulted, so a fully transparent fill is still hit. Two points enclose
            // no area, but can still be on a stroke.
            if (path.fill && outline.points.size() > 2 && insidePolygon(outline.points, p)) {
                return true;
            }
            if (path.line && onStroke(outline, p, path.line->width / 2)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace brisalm
