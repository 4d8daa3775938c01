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

bool hasParts(const DisplayObject& object) {
    return dynamic_cast<const Container*>(&object) || dynamic_cast<const Button*>(&object);
}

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

} // namespace

void TreePainter::paint(cairo_t* cr, const DisplayObject& root) {
    m_cr = cr;
    paintNode(root, m_toDevice * root.concatenatedMatrix(), PaintMode::Colour);
    m_cr = nullptr;
}

void TreePainter::evictDead() {
    m_bitmaps.evictDead();
    m_texts.evictDead();
}

void TreePainter::paintNode(const DisplayObject& object, const Matrix& toDevice, PaintMode mode) {
    if (object.visible() && !object.isMask()) {
        paintShown(object, toDevice, mode);
    }
}

void TreePainter::paintShown(const DisplayObject& object, const Matrix& toDevice, PaintMode mode) {
    if (!isDrawable(toDevice)) {
        return;
    }
    // A mask's coverage is its filled area: alpha plays no part in it.
    double alpha = mode == PaintMode::Coverage ? 1.0 : unitInterval(object.alpha());
    if (alpha <= 0) {
        return;
    }
    const DisplayObject* mask = usableMask(object);
    if (mask || (alpha < 1 && hasParts(object))) {
        paintLayered(object, toDevice, mode, alpha, mask);
    } else {
        paintContent(object, toDevice, mode, alpha);
    }
}

void TreePainter::paintLayered(const DisplayObject& object, const Matrix& toDevice, PaintMode mode,
                               double alpha, const DisplayObject* mask) {
    CairoState state(m_cr);
    if (!clipToBounds(object.contentBounds(toDevice))) {
        return;
    }
    CairoGroup group(m_cr);
    paintContent(object, toDevice, mode, 1.0);
    PatternPtr content = group.finish();
    if (!mask) {
        cairo_set_source(m_cr, content.get());
        cairo_paint_with_alpha(m_cr, alpha);
        return;
    }
    PatternPtr coverage = coverageOf(*mask);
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
    if (auto* container = dynamic_cast<const Container*>(&object)) {
        for (const auto& child : container->children()) {
            paintNode(*child, toDevice * child->localMatrix(), mode);
        }
    } else if (auto* button = dynamic_cast<const Button*>(&object)) {
        if (const auto& state = button->currentState()) {
            paintNode(*state, toDevice * state->localMatrix(), mode);
        }
    } else if (auto* shape = dynamic_cast<const Shape*>(&object)) {
        CairoState state(m_cr);
        setMatrix(m_cr, toDevice);
        paintGraphics(m_cr, shape->graphics(), mode, alpha);
    } else if (auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
        if (auto* image = m_bitmaps.find(bitmap->png())) {
            CairoState state(m_cr);
            setMatrix(m_cr, toDevice);
            paintBitmap(m_cr, image, *bitmap, mode, alpha);
        }
    } else if (auto* field = dynamic_cast<const TextField*>(&object)) {
        if (auto* layout = m_texts.find(m_cr, *field)) {
            CairoState state(m_cr);
            setMatrix(m_cr, toDevice);
            paintText(m_cr, layout, *field, mode, alpha);
        }
    }
}

PatternPtr TreePainter::coverageOf(const DisplayObject& mask) {
    m_masksInUse.push_back(&mask);
    CairoGroup group(m_cr, CAIRO_CONTENT_ALPHA);
    paintShown(mask, m_toDevice * mask.concatenatedMatrix(), PaintMode::Coverage);
    PatternPtr coverage = group.finish();
    m_masksInUse.pop_back();
    return coverage;
}

const DisplayObject* TreePainter::usableMask(const DisplayObject& object) const {
    const DisplayObject* mask = object.mask().get();
    if (!mask || std::find(m_masksInUse.begin(), m_masksInUse.end(), mask) != m_masksInUse.end()) {
        return nullptr;
    }
    return mask;
}

// Clips to the bounds, so that a group's offscreen surface is no larger than its content; false
// when nothing of the content can be seen.
bool TreePainter::clipToBounds(const Bounds& b) {
    if (b.empty()) {
        return false;
    }
    if (std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.width) && std::isfinite(b.height)) {
        cairo_rectangle(m_cr, b.left - kGroupMargin, b.top - kGroupMargin, b.width + 2 * kGroupMargin,
                        b.height + 2 * kGroupMargin);
        cairo_clip(m_cr);
    }
    double x1, y1, x2, y2;
    cairo_clip_extents(m_cr, &x1, &y1, &x2, &y2);
    return x2 > x1 && y2 > y1;
}

} // namespace brisalm::render
