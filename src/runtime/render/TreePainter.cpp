/*
 * Walks the tree depth first: each object passes the shown test, then the damage and step tests,
 * and is then drawn straight onto the context or gathered in an offscreen layer first. Matrices
 * travel down as arguments and are set on the context just around a leaf's own drawing, so clips
 * and groups work in device pixels. The pass, layer depth and list of masks in use are shared by
 * the whole walk, so code that changes them for a subtree must put them back.
 */
#include "runtime/render/TreePainter.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Button.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/CairoGroup.h"
#include "runtime/render/CairoMatrix.h"
#include "runtime/render/CairoState.h"
#include "runtime/render/ShapePainter.h"
#include "runtime/render/TextPainter.h"

#include <algorithm>
#include <cmath>

namespace brisalm::render {

namespace {

// Device pixels added around a group's bounds for antialiasing and hairlines.
constexpr double kGroupMargin = 2;

// Coverage takes the image's own alpha alone, with black as the source, and leaves `alpha` unused.
// The clip set here stays on the context, so the caller keeps a CairoState around the call.
void paintBitmap(cairo_t* cr, cairo_surface_t* image, const Bitmap& bitmap, PaintMode mode, double alpha) {
    cairo_rectangle(cr, 0, 0, bitmap.pixelWidth(), bitmap.pixelHeight());
    cairo_clip(cr);
    if (mode == PaintMode::Coverage) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_mask_surface(cr, image, 0, 0);
        return;
    }
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint_with_alpha(cr, alpha);
}

// Touching edges count: a box ending at x = 10 meets one that starts at 10, so the test errs
// towards painting. An empty box meets nothing.
bool meets(const Bounds& a, const Bounds& b) {
    return !a.empty() && !b.empty() && a.left <= b.right() && b.left <= a.right() && a.top <= b.bottom() &&
           b.top <= a.bottom();
}

} // namespace

void TreePainter::paint(cairo_t* cr, const DisplayObject& root) {
    m_cr = cr;
    paintNode(root, m_toDevice * root.concatenatedMatrix(), PaintMode::Colour);
    m_cr = nullptr;
}

void TreePainter::paint(cairo_t* cr, const DisplayObject& root, const DamageTracker& tracker,
                        const Bounds* clip, PaintSteps steps) {
    m_tracker = &tracker;
    m_clip = clip;
    m_steps = steps;
    m_step = 0;
    paint(cr, root);
    m_tracker = nullptr;
    m_clip = nullptr;
    m_steps = {};
}

// `first`: the first of the object's steps, when `counted` (drawn outside layers, so that its
// steps are the frame's own).
bool TreePainter::leftOut(const DamageTracker::Drawn* drawn, bool counted, long first) const {
    // An object the tracker has no record of is painted, since nothing shows that it can be
    // spared.
    if (!drawn) {
        return false;
    }
    if (m_clip && !meets(drawn->box, *m_clip)) {
        return true;
    }
    // With first = 5 and 3 steps the object covers steps 5 to 7: a range from 8 on leaves it out,
    // a range from 7 on does not.
    return counted && (first + drawn->steps - 1 < m_steps.first || first > m_steps.last);
}

void TreePainter::evictDead() {
    m_bitmaps.evictDead();
    m_texts.evictDead();
}

void TreePainter::paintNode(const DisplayObject& object, const Matrix& toDevice, PaintMode mode) {
    // coverageOf goes round this test by calling paintShown itself, so a mask gives its coverage
    // even when isShown would turn it away.
    if (isShown(object)) {
        paintShown(object, toDevice, mode);
    }
}

// The frame's steps are counted as the tracker counts them, so that an object left out moves the
// count past its steps.
void TreePainter::paintShown(const DisplayObject& object, const Matrix& toDevice, PaintMode mode) {
    if (!isDrawable(toDevice)) {
        return;
    }
    const DamageTracker::Drawn* drawn = m_tracker ? m_tracker->find(object, m_pass) : nullptr;
    // Inside a layer the step range does not apply: a layer is painted as a whole, and its steps
    // are counted once, by the object that opened it at depth 0.
    bool counted = drawn && m_layerDepth == 0 && mode == PaintMode::Colour;
    long first = m_step;
    if (!leftOut(drawn, counted, first)) {
        paintDrawn(object, toDevice, mode, drawn);
    }
    if (counted) {
        // Set, not added, because counted children have already moved m_step. An object starting
        // at 4 with 3 steps leaves it at 7, painted or not.
        m_step = first + drawn->steps;
    }
}

void TreePainter::paintDrawn(const DisplayObject& object, const Matrix& toDevice, PaintMode mode,
                             const DamageTracker::Drawn* drawn) {
    double alpha = drawnAlpha(object, mode);
    if (alpha <= 0) {
        return;
    }
    const DisplayObject* mask = usableMask(object, m_masksInUse);
    // Overlapping parts painted one by one at half alpha would show through each other, so they
    // are joined in a layer first; a leaf takes the alpha directly.
    if (mask || (alpha < 1 && hasParts(object))) {
        // The tracker's bounds spare a walk of the subtree.
        paintLayered(object, toDevice, mode, alpha, mask,
                     drawn ? drawn->bounds : drawnBounds(object, toDevice, mode));
    } else {
        paintContent(object, toDevice, mode, alpha);
    }
}

void TreePainter::paintLayered(const DisplayObject& object, const Matrix& toDevice, PaintMode mode,
                               double alpha, const DisplayObject* mask, const Bounds& bounds) {
    CairoState state(m_cr);
    if (!clipToBounds(bounds)) {
        return;
    }
    CairoGroup group(m_cr);
    ++m_layerDepth;
    paintContent(object, toDevice, mode, 1.0);
    --m_layerDepth;
    PatternPtr content = group.finish();
    if (!mask) {
        cairo_set_source(m_cr, content.get());
        cairo_paint_with_alpha(m_cr, alpha);
        return;
    }
    PatternPtr coverage = coverageOf(*mask, object);
    // cairo_mask takes no alpha, so the masked content is gathered in a second group, which is
    // then painted with the alpha.
    if (alpha < 1) {
        CairoGroup masked(m_cr);
        cairo_set_source(m_cr, content.get());
        cairo_mask(m_cr, coverage.get());
        content = masked.finish();
        cairo_set_source(m_cr, content.get());
        cairo_paint_with_alpha(m_cr, alpha);
        return;
    }
    cairo_set_source(m_cr, content.get());
    cairo_mask(m_cr, coverage.get());
}

void TreePainter::paintContent(const DisplayObject& object, const Matrix& toDevice, PaintMode mode,
                               double alpha) {
    switch (object.kind()) {
    case NodeKind::Container:
    case NodeKind::Clip:
        for (const auto& child : static_cast<const Container&>(object).children()) {
            paintNode(*child, toDevice * child->localMatrix(), mode);
        }
        break;
    case NodeKind::Button:
        if (const auto& state = static_cast<const Button&>(object).currentState()) {
            paintNode(*state, toDevice * state->localMatrix(), mode);
        }
        break;
    case NodeKind::Shape: {
        CairoState state(m_cr);
        setMatrix(m_cr, toDevice);
        paintGraphics(m_cr, static_cast<const Shape&>(object).graphics(), mode, alpha);
        break;
    }
    case NodeKind::Bitmap: {
        const auto& bitmap = static_cast<const Bitmap&>(object);
        if (auto* image = m_bitmaps.find(bitmap.png())) {
            CairoState state(m_cr);
            setMatrix(m_cr, toDevice);
            paintBitmap(m_cr, image, bitmap, mode, alpha);
        }
        break;
    }
    case NodeKind::Text: {
        const auto& field = static_cast<const TextField&>(object);
        if (const auto* text = m_texts.find(m_cr, field)) {
            CairoState state(m_cr);
            setMatrix(m_cr, toDevice);
            paintText(m_cr, *text, field, mode, alpha);
        }
        break;
    }
    }
}

PatternPtr TreePainter::coverageOf(const DisplayObject& mask, const DisplayObject& masked) {
    m_masksInUse.push_back(&mask);
    std::uint64_t outerPass = m_pass;
    // One mask may serve several objects, so the pass is derived from the outer pass and the
    // masked object, and the tracker's records for the mask are looked up under it.
    m_pass = DamageTracker::coveragePass(outerPass, masked);
    CairoGroup group(m_cr, CAIRO_CONTENT_ALPHA);
    paintShown(mask, m_toDevice * mask.concatenatedMatrix(), PaintMode::Coverage);
    PatternPtr coverage = group.finish();
    m_pass = outerPass;
    m_masksInUse.pop_back();
    return coverage;
}

// Clips to the bounds, so that a group's offscreen surface is no larger than its content; false
// when nothing of the content can be seen.
bool TreePainter::clipToBounds(const Bounds& b) {
    if (b.empty()) {
        return false;
    }
    if (std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.width) && std::isfinite(b.height)) {
        // On whole pixels: a clip that cuts pixels makes cairo give the edges inside a coverage that
        // depends on what else is clipped, as the rows of a partial frame are.
        double left = std::floor(b.left - kGroupMargin), top = std::floor(b.top - kGroupMargin);
        // Bounds with left 10.4 and width 5 give a left edge of floor(8.4) = 8 and a right edge of
        // ceil(17.4) = 18.
        cairo_rectangle(m_cr, left, top, std::ceil(b.right() + kGroupMargin) - left,
                        std::ceil(b.bottom() + kGroupMargin) - top);
        cairo_clip(m_cr);
    }
    double x1, y1, x2, y2;
    // The extents include clips set further up, so content wholly outside a partial frame is found
    // empty here.
    cairo_clip_extents(m_cr, &x1, &y1, &x2, &y2);
    return x2 > x1 && y2 > y1;
}

} // namespace brisalm::render
