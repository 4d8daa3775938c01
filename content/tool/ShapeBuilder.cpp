#include "tool/ShapeBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <string>

namespace brisalm::content {

namespace {

// Arcs are cut into segments of at most this many degrees; a quadratic curve stays within a
// fraction of a pixel of the circle over such a segment at the radii the artwork uses.
constexpr double maxArcSegmentDegrees = 30.0;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Rounded to hundredths: the packaged file stays short and the readable copy stays readable.
double tidy(double v) {
    return std::round(v * 100.0) / 100.0;
}

} // namespace

ShapeBuilder& ShapeBuilder::fill(std::string_view colour) {
    return startPath({{"fill", std::string(colour)}});
}

ShapeBuilder& ShapeBuilder::stroke(double width, std::string_view colour) {
    return startPath({{"line", {{"width", width}, {"colour", std::string(colour)}}}});
}

ShapeBuilder& ShapeBuilder::fillAndStroke(std::string_view fill, double width, std::string_view line) {
    return startPath(
        {{"fill", std::string(fill)}, {"line", {{"width", width}, {"colour", std::string(line)}}}});
}

ShapeBuilder& ShapeBuilder::startPath(Json paint) {
    paint["commands"] = Json::array();
    m_paths.push_back(std::move(paint));
    return *this;
}

ShapeBuilder& ShapeBuilder::add(Json command) {
    assert(!m_paths.empty() && "a drawing call needs a fill() or stroke() first");
    m_paths.back()["commands"].push_back(std::move(command));
    return *this;
}

ShapeBuilder& ShapeBuilder::rect(double x, double y, double w, double h) {
    return add({"R", tidy(x), tidy(y), tidy(w), tidy(h)});
}

ShapeBuilder& ShapeBuilder::roundRect(double x, double y, double w, double h, double radius) {
    return add({"RR", tidy(x), tidy(y), tidy(w), tidy(h), tidy(2 * radius), tidy(2 * radius)});
}

ShapeBuilder& ShapeBuilder::ellipse(double x, double y, double w, double h) {
    return add({"E", tidy(x), tidy(y), tidy(w), tidy(h)});
}

ShapeBuilder& ShapeBuilder::circle(double cx, double cy, double r) {
    return ellipse(cx - r, cy - r, 2 * r, 2 * r);
}

ShapeBuilder& ShapeBuilder::moveTo(double x, double y) {
    return add({"M", tidy(x), tidy(y)});
}

ShapeBuilder& ShapeBuilder::lineTo(double x, double y) {
    return add({"L", tidy(x), tidy(y)});
}

ShapeBuilder& ShapeBuilder::curveTo(double cx, double cy, double x, double y) {
    return add({"Q", tidy(cx), tidy(cy), tidy(x), tidy(y)});
}

ShapeBuilder& ShapeBuilder::arc(double cx, double cy, double r, double fromDegrees, double toDegrees) {
    const double sweep = toDegrees - fromDegrees;
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / maxArcSegmentDegrees)));
    const double step = sweep / segments;
    // The control point of a quadratic that meets the circle at both ends of a segment lies on the
    // segment's middle ray, at r / cos(half the segment's angle).
    const double controlRadius = r / std::cos(radians(step / 2));
    moveTo(cx + r * std::cos(radians(fromDegrees)), cy + r * std::sin(radians(fromDegrees)));
    for (int i = 0; i < segments; ++i) {
        const double middle = radians(fromDegrees + step * (i + 0.5));
        const double end = radians(fromDegrees + step * (i + 1));
        curveTo(cx + controlRadius * std::cos(middle), cy + controlRadius * std::sin(middle),
                cx + r * std::cos(end), cy + r * std::sin(end));
    }
    return *this;
}

Json ShapeBuilder::toJson() const {
    return {{"kind", "shape"}, {"paths", m_paths}};
}

} // namespace brisalm::content
