#include "runtime/render/DrawRules.h"

#include "runtime/display/Button.h"
#include "runtime/display/Container.h"

namespace brisalm::render {

namespace {

void includePart(const DisplayObject& part, const Matrix& toDevice, PaintMode mode, Bounds& out) {
    if (isDrawn(part, toDevice, mode)) {
        out.include(drawnBounds(part, toDevice, mode));
    }
}

} // namespace

// In the order the damage tracker keeps them, so that both give the same box to the last bit.
Bounds drawnBounds(const DisplayObject& object, const Matrix& toDevice, PaintMode mode) {
    Bounds out;
    switch (object.kind()) {
    case NodeKind::Container:
    case NodeKind::Clip:
        for (const auto& child : static_cast<const Container&>(object).children()) {
            includePart(*child, toDevice * child->localMatrix(), mode, out);
        }
        return out;
    case NodeKind::Button:
        if (const auto& state = static_cast<const Button&>(object).currentState()) {
            includePart(*state, toDevice * state->localMatrix(), mode, out);
        }
        return out;
    default:
        return object.contentBounds(toDevice);
    }
}

} // namespace brisalm::render
