// Our Matrix as cairo's: the two share one convention, (x, y) -> (a x + c y + tx, b x + d y + ty).
// Private to the renderer.
#pragma once

#include "runtime/display/Geometry.h"

#include <cairo.h>
#include <cmath>

namespace brisalm::render {

inline cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t out;
    cairo_matrix_init(&out, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return out;
}

inline void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
}

// Whether cairo accepts `m`. A matrix it refuses (one that scales to nothing, or holds NaN) would
// put the context into a lasting error state; such an object shows nothing anyway.
inline bool isDrawable(const Matrix& m) {
    double det = m.determinant();
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::isfinite(det) && det != 0;
}

} // namespace brisalm::render
