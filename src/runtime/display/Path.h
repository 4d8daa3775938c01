// Vector paths: the drawing data that Graphics records and animation files carry.
//
// Plain values in an object's own coordinates. Rectangles, rounded rectangles and ellipses stay
// whole commands so that the renderer can draw them exactly; hit tests flatten them.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace brisalm {

// 0xRRGGBB colour with a separate alpha from 0 to 1.
struct Colour {
    std::uint32_t rgb = 0;
    double alpha = 1.0;
    bool operator==(const Colour&) const = default;
};

struct MoveTo {
    double x, y;
};
struct LineTo {
    double x, y;
};
struct CurveTo { // quadratic: control point, then anchor
    double cx, cy, x, y;
};
struct Rect {
    double x, y, w, h;
};
struct RoundRect { // ellipseW and ellipseH: the corner ellipse's full width and height
    double x, y, w, h, ellipseW, ellipseH;
};
struct Ellipse { // the ellipse inscribed in the box
    double x, y, w, h;
};
using PathCommand = std::variant<MoveTo, LineTo, CurveTo, Rect, RoundRect, Ellipse>;

struct LineStyle {
    double width = 1.0;
    Colour colour;
};

// One filled and/or stroked path. A path with neither fill nor line draws nothing but still counts
// for bounds.
struct Path {
    std::optional<Colour> fill;
    std::optional<LineStyle> line;
    std::vector<PathCommand> commands;
};

} // namespace brisalm
