/*
 * Each setter compares before it stores, so setting an equal value again leaves the revision, and
 * with it the renderer's cached layout, as it was.
 */
#include "runtime/display/TextField.h"

namespace brisalm {

std::shared_ptr<TextField> TextField::create(double boxWidth, double boxHeight) {
    // The constructor is protected, out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<TextField>(new TextField(boxWidth, boxHeight));
}

void TextField::setText(std::string text) {
    if (text != m_text) {
        m_text = std::move(text);
        ++m_revision;
        noteDrawnChange();
    }
}

void TextField::setFormat(const TextFormat& format) {
    if (!(format == m_format)) {
        m_format = format;
        ++m_revision;
        noteDrawnChange();
    }
}

void TextField::setWrap(Wrap wrap) {
    if (wrap != m_wrap) {
        m_wrap = wrap;
        ++m_revision;
        noteDrawnChange();
    }
}

void TextField::setBox(double width, double height) {
    if (width != m_boxWidth || height != m_boxHeight) {
        m_boxWidth = width;
        m_boxHeight = height;
        // One step covers both sides: going from 100x30 to 120x40 raises the revision once.
        ++m_revision;
        noteDrawnChange();
    }
}

Bounds TextField::contentBounds(const Matrix& toSpace) const {
    return toSpace.apply(Bounds::of(0, 0, m_boxWidth, m_boxHeight));
}

bool TextField::containsLocal(Point local) const {
    // Ignores the text, so a point in an empty field still hits.
    return Bounds::of(0, 0, m_boxWidth, m_boxHeight).contains(local);
}

} // namespace brisalm
