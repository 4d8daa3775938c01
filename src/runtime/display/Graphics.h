// Graphics: the vector drawing of a Shape, recorded as paths for the renderer.
//
// Calls follow the pen model of stage authoring tools: `beginFill` and `lineStyle` start a new
// path with the current styles, drawing calls append to it, `endFill` ends the fill. Bounds are
// exact for rectangles and for the control hulls of curves; a stroke adds half its width. Hit
// tests use the filled area (non-zero winding) and, for stroked paths, the stroke's width. Each
// change is marked on the shape that owns the drawing.
#pragma once

#include "runtime/display/Geometry.h"
#include "runtime/display/Path.h"

#include <vector>

namespace brisalm {

class DisplayObject;

class Graphics {
public:
    explicit Graphics(DisplayObject& owner);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void beginFill(std::uint32_t rgb, double alpha = 1.0);
    void endFill();
    void lineStyle(double width, std::uint32_t rgb, double alpha = 1.0);
    void clearLineStyle();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH);
    void drawEllipse(double x, double y, double w, double h);
    void drawCircle(double cx, double cy, double radius);
    void addPath(Path path);
    void clear();

    const std::vector<Path>& paths() const { return m_paths; }
    // Increases on every change, so that a renderer can cache what it built from the paths.
    unsigned revision() const { return m_revision; }

    Bounds bounds(const Matrix& toSpace) const;
    bool contains(Point p) const;

    // One flattened piece of a path. Rectangles, rounded rectangles and ellipses are closed; what
    // the pen draws is open, as the renderer strokes it (a fill still closes it).
    struct Outline {
        std::vector<Point> points;
        bool closed = false;
    };

private:
    // The paths flattened for hit tests, with the box they and their strokes cover; built at the
    // first hit test after a change.
    struct HitShape {
        unsigned revision = 0;
        bool built = false;
        std::vector<std::vector<Outline>> outlines; // one list per path
        Bounds cover;
        bool boxed = true; // whether nothing outside `cover` can be hit
    };

    void noteChange();
    Path& current();
    void startPath();
    const HitShape& hitShape() const;

    std::vector<Path> m_paths;
    std::optional<Colour> m_fill;
    std::optional<LineStyle> m_line;
    unsigned m_revision = 0;
    mutable HitShape m_hitShape;
    DisplayObject& m_owner;
};

} // namespace brisalm
