// What the painter draws of an object, shared by the painter and by the damage tracker so that
// the two never disagree: an object is drawn when it is visible, not used as a mask, under a
// matrix cairo accepts and with some alpha; it is drawn as a layer when it has a mask, or parts
// and alpha below 1, clipped to the bounds of the parts it draws (so that what is not drawn, as a
// hidden child, plays no part in the pixels). Private to the renderer.
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/render/CairoMatrix.h"
#include "runtime/render/PaintMode.h"

#include <algorithm>
#include <vector>

namespace brisalm::render {

// Masks whose coverage is being painted, so that a mask inside its own subtree, or two masks
// masking each other, do not recurse without end.
using MasksInUse = std::vector<const DisplayObject*>;

inline bool isShown(const DisplayObject& object) {
    return object.visible() && !object.isMask();
}

// The alpha the object is drawn with; a mask's coverage is its filled area, where alpha plays no
// part.
inline double drawnAlpha(const DisplayObject& object, PaintMode mode) {
    return mode == PaintMode::Coverage ? 1.0 : unitInterval(object.alpha());
}

inline bool hasParts(const DisplayObject& object) {
    return object.isContainer() || object.kind() == NodeKind::Button;
}

// Whether `part`, under `toDevice`, is drawn at all.
inline bool isDrawn(const DisplayObject& part, const Matrix& toDevice, PaintMode mode) {
    return isShown(part) && isDrawable(toDevice) && drawnAlpha(part, mode) > 0;
}

// The bounds of what `object` draws under `toDevice`: its content, less the parts not drawn.
Bounds drawnBounds(const DisplayObject& object, const Matrix& toDevice, PaintMode mode);

inline const DisplayObject* usableMask(const DisplayObject& object, const MasksInUse& inUse) {
    const DisplayObject* mask = object.mask().get();
    if (!mask || std::find(inUse.begin(), inUse.end(), mask) != inUse.end()) {
        return nullptr;
    }
    return mask;
}

} // namespace brisalm::render
