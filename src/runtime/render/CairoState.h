// CairoState: saves a cairo context's state (matrix, clip, source, line style) for one scope and
// restores it when the scope ends, whichever way it ends.
#pragma once

#include <cairo.h>

namespace brisalm::render {

class CairoState {
public:
    explicit CairoState(cairo_t* cr) : m_cr(cr) { cairo_save(m_cr); }
    ~CairoState() { cairo_restore(m_cr); }
    CairoState(const CairoState&) = delete;
    CairoState& operator=(const CairoState&) = delete;

private:
    cairo_t* m_cr;
};

} // namespace brisalm::render
