// ShapeBuilder: the paths of one shape symbol, written as a chain of drawing calls.
//
// Each fill() or stroke() starts a new path with that paint; the drawing calls that follow add
// to it. Coordinates are the shape's own, in stage pixels. arc() approximates a circular arc with
// quadratic curves, the only curves the format has.
#pragma once

#include "tool/Json.h"

#include <string_view>

namespace brisalm::content {

class ShapeBuilder {
public:
    ShapeBuilder& fill(std::string_view colour);
    ShapeBuilder& stroke(double width, std::string_view colour);
    ShapeBuilder& fillAndStroke(std::string_view fill, double width, std::string_view line);

    ShapeBuilder& rect(double x, double y, double w, double h);
    // `radius` is the corner's radius; the format stores the corner ellipse's full size.
    ShapeBuilder& roundRect(double x, double y, double w, double h, double radius);
    ShapeBuilder& ellipse(double x, double y, double w, double h);
    ShapeBuilder& circle(double cx, double cy, double r);
    ShapeBuilder& moveTo(double x, double y);
    ShapeBuilder& lineTo(double x, double y);
    ShapeBuilder& curveTo(double cx, double cy, double x, double y);
    // Angles in degrees, clockwise from the positive x axis; starts with a move to the first point.
    ShapeBuilder& arc(double cx, double cy, double r, double fromDegrees, double toDegrees);

    Json toJson() const;

private:
    ShapeBuilder& startPath(Json paint);
    ShapeBuilder& add(Json command);

    Json m_paths = Json::array();
};

} // namespace brisalm::content
