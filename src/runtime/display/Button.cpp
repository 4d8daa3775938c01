/*
 * Measures and hit-tests a button through its state objects. Bounds follow the state drawn now,
 * while presses are tested against the hit state alone, so pressing can change the bounds but not
 * the touch area.
 */
#include "runtime/display/Button.h"

namespace brisalm {

std::shared_ptr<Button> Button::create(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> down,
                                       std::shared_ptr<DisplayObject> hit) {
    return std::shared_ptr<Button>(new Button(std::move(up), std::move(down), std::move(hit)));
}

Button::Button(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> down,
               std::shared_ptr<DisplayObject> hit)
    : DisplayObject(NodeKind::Button), m_up(std::move(up)), m_down(down ? std::move(down) : m_up),
      m_hit(hit ? std::move(hit) : m_up) {}

Bounds Button::contentBounds(const Matrix& toSpace) const {
    const auto& state = currentState();
    return state ? state->contentBounds(toSpace * state->localMatrix()) : Bounds{};
}

bool Button::containsLocal(Point local) const {
    // The point arrives in button coordinates, so the inverse of the hit state's own matrix takes
    // it into that state's coordinates.
    return m_hit && m_hit->containsLocal(m_hit->localMatrix().inverted().apply(local));
}

} // namespace brisalm
