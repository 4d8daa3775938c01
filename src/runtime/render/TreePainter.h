// TreePainter: walks a display tree and paints it onto a cairo context.
//
// Each object is painted under its parent's transform times its own; invisible objects and their
// subtrees, and objects used as masks, are skipped. A translucent object with parts (a container,
// a button) and every masked object are painted into a group clipped, on whole pixels, to the
// bounds of what they draw, which is then painted with the object's alpha, through the mask's
// coverage when it has one. A mask is
// painted in its own place: its concatenated transform, whether or not it is on the stage. A
// translucent leaf just multiplies its colours' alpha. The painter keeps the decoded images and
// text layouts between frames.
//
// Given a damage tracker that has just walked the same tree, the painter can leave out every
// object whose pixels fall outside the box the context is clipped to, and every step of the frame
// (see DamageTracker) outside a range. Private to the renderer.
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/render/BitmapCache.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/DrawRules.h"
#include "runtime/render/TextLayoutCache.h"

#include <limits>

namespace brisalm::render {

// The steps of a frame to paint, first and last.
struct PaintSteps {
    long first = 0;
    long last = std::numeric_limits<long>::max();
};

class TreePainter {
public:
    // `scale`: device pixels per stage unit.
    explicit TreePainter(double scale) : m_toDevice{scale, 0, 0, scale, 0, 0} {}

    // Paints `root` at its concatenated transform. The context's matrix must be the identity.
    void paint(cairo_t* cr, const DisplayObject& root);
    // The same, leaving out what `tracker` places outside `clip` (device pixels; none: nothing
    // left out) and the steps outside `steps`.
    void paint(cairo_t* cr, const DisplayObject& root, const DamageTracker& tracker, const Bounds* clip,
               PaintSteps steps = {});
    // Forgets images and layouts whose bytes or fields have gone.
    void evictDead();

private:
    void paintNode(const DisplayObject& object, const Matrix& toDevice, PaintMode mode);
    void paintShown(const DisplayObject& object, const Matrix& toDevice, PaintMode mode);
    void paintDrawn(const DisplayObject& object, const Matrix& toDevice, PaintMode mode,
                    const DamageTracker::Drawn* drawn);
    void paintLayered(const DisplayObject& object, const Matrix& toDevice, PaintMode mode, double alpha,
                      const DisplayObject* mask, const Bounds& bounds);
    void paintContent(const DisplayObject& object, const Matrix& toDevice, PaintMode mode, double alpha);
    PatternPtr coverageOf(const DisplayObject& mask, const DisplayObject& masked);
    bool clipToBounds(const Bounds& deviceBounds);
    bool leftOut(const DamageTracker::Drawn* drawn, bool counted, long first) const;

    cairo_t* m_cr = nullptr;
    Matrix m_toDevice;
    BitmapCache m_bitmaps;
    TextLayoutCache m_texts;
    MasksInUse m_masksInUse;
    const DamageTracker* m_tracker = nullptr; // while painting a part of a frame
    const Bounds* m_clip = nullptr;
    PaintSteps m_steps;
    long m_step = 0;          // the frame's steps painted or left out so far
    std::uint64_t m_pass = 0; // as the tracker counts passes
    int m_layerDepth = 0;     // layers being painted
};

} // namespace brisalm::render
