// TreePainter: walks a display tree and paints it onto a cairo context.
//
// Each object is painted under its parent's transform times its own; invisible objects and their
// subtrees, and objects used as masks, are skipped. A translucent object with parts (a container,
// a button) and every masked object are painted into a group clipped to their bounds, which is
// then painted with the object's alpha, through the mask's coverage when it has one. A mask is
// painted in its own place: its concatenated transform, whether or not it is on the stage. A
// translucent leaf just multiplies its colours' alpha. The painter keeps the decoded images and
// text layouts between frames. Private to the renderer.
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/render/BitmapCache.h"
#include "runtime/render/PaintMode.h"
#include "runtime/render/TextLayoutCache.h"

#include <vector>

namespace brisalm::render {

class TreePainter {
public:
    // `scale`: device pixels per stage unit.
    explicit TreePainter(double scale) : m_toDevice{scale, 0, 0, scale, 0, 0} {}

    // Paints `root` at its concatenated transform. The context's matrix must be the identity.
    void paint(cairo_t* cr, const DisplayObject& root);
    // Forgets images and layouts whose bytes or fields have gone.
    void evictDead();

private:
    void paintNode(const DisplayObject& object, const Matrix& toDevice, PaintMode mode);
    void paintShown(const DisplayObject& object, const Matrix& toDevice, PaintMode mode);
    void paintLayered(const DisplayObject& object, const Matrix& toDevice, PaintMode mode, double alpha,
                      const DisplayObject* mask);
    void paintContent(const DisplayObject& object, const Matrix& toDevice, PaintMode mode, double alpha);
    PatternPtr coverageOf(const DisplayObject& mask);
    const DisplayObject* usableMask(const DisplayObject& object) const;
    bool clipToBounds(const Bounds& deviceBounds);

    cairo_t* m_cr = nullptr;
    Matrix m_toDevice;
    BitmapCache m_bitmaps;
    TextLayoutCache m_texts;
    // Masks whose coverage is being painted, so that a mask inside its own subtree, or two masks
    // masking each other, do not recurse without end.
    std::vector<const DisplayObject*> m_masksInUse;
};

} // namespace brisalm::render
