// Points, rectangles and 2D affine matrices of the display tree.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace brisalm {

struct Point {
    double x = 0;
    double y = 0;
};

// A box of whole device pixels: what a renderer draws again, where a window shows the stage.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// An axis-aligned box; `empty()` boxes take no part in unions.
struct Bounds {
    double left = 0, top = 0, width = 0, height = 0;
    bool isEmpty = true;

    static Bounds of(double l, double t, double w, double h) { return {l, t, w, h, false}; }
    bool empty() const { return isEmpty; }
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool contains(Point p) const {
        return !isEmpty && p.x >= left && p.x <= right() && p.y >= top && p.y <= bottom();
    }
    void include(Point p) {
        if (isEmpty) {
            *this = of(p.x, p.y, 0, 0);
            return;
        }
        double r = std::max(right(), p.x), b = std::max(bottom(), p.y);
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        width = r - left;
        height = b - top;
    }
    void include(const Bounds& other) {
        if (other.isEmpty) {
            return;
        }
        include(Point{other.left, other.top});
        include(Point{other.right(), other.bottom()});
    }
};

// | a c tx |
// | b d ty |  maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then rotate clockwise by `degrees` (y points down), then translate.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double degrees) {
        // Unrotated objects are the rule: spare them the sine and cosine of 0, which are exact.
        double r = degrees * M_PI / 180.0;
        double cs = degrees == 0 ? 1.0 : std::cos(r), sn = degrees == 0 ? 0.0 : std::sin(r);
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    bool operator==(const Matrix&) const = default;
    // this after `inner`: (this * inner)(p) = this(inner(p)).
    Matrix operator*(const Matrix& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    Matrix inverted() const {
        double det = determinant();
        if (std::abs(det) < std::numeric_limits<double>::min()) {
            return {0,
                    0,
                    0,
                    0,
                    std::numeric_limits<double>::quiet_NaN(),
                    std::numeric_limits<double>::quiet_NaN()};
        }
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // The box around the four transformed corners of `box`.
    Bounds apply(const Bounds& box) const {
        if (box.empty()) {
            return box;
        }
        Bounds out;
        out.include(apply(Point{box.left, box.top}));
        out.include(apply(Point{box.right(), box.top}));
        out.include(apply(Point{box.left, box.bottom()}));
        out.include(apply(Point{box.right(), box.bottom()}));
        return out;
    }
};

} // namespace brisalm
