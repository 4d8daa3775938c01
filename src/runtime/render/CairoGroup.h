// CairoGroup: drawing between construction and `finish` goes to an offscreen surface the size of
// the current clip, which `finish` hands back as a pattern. A group never finished is popped and
// dropped when the scope ends, so pushes and pops always pair.
//
// cairo gives the pattern the matrix in force at the pop; the renderer keeps the identity matrix
// between objects, so patterns line up with the surface they are painted on.
#pragma once

#include "runtime/render/CairoHandles.h"

namespace brisalm::render {

class CairoGroup {
public:
    explicit CairoGroup(cairo_t* cr, cairo_content_t content = CAIRO_CONTENT_COLOR_ALPHA) : m_cr(cr) {
        cairo_push_group_with_content(m_cr, content);
    }
    ~CairoGroup() {
        if (m_open) {
            cairo_pattern_destroy(cairo_pop_group(m_cr));
        }
    }
    CairoGroup(const CairoGroup&) = delete;
    CairoGroup& operator=(const CairoGroup&) = delete;

    PatternPtr finish() {
        m_open = false;
        return PatternPtr(cairo_pop_group(m_cr));
    }

private:
    cairo_t* m_cr;
    bool m_open = true;
};

} // namespace brisalm::render
