/*
 * Measures whichever state is current and tests presses against the hit state alone. The states
 * have no parent link to the button, so it enters itself in the button list of each drawn state,
 * through which their changes reach it.
 */
#include "runtime/display/Button.h"

#include <algorithm>

namespace brisalm {

std::shared_ptr<Button> Button::create(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> down,
                                       std::shared_ptr<DisplayObject> hit) {
    return std::shared_ptr<Button>(new Button(std::move(up), std::move(down), std::move(hit)));
}

Button::Button(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> down,
               std::shared_ptr<DisplayObject> hit)
    : DisplayObject(NodeKind::Button), m_up(std::move(up)), m_down(down ? std::move(down) : m_up),
      m_hit(hit ? std::move(hit) : m_up) {
    forEachDrawnState([this](DisplayObject& state) {
        state.m_buttons.push_back(this);
        // Masks already inside the state are counted here; adjustMasksBelow passes on only later
        // changes.
        m_masksBelow += state.m_masksBelow;
    });
}

Button::~Button() {
    forEachDrawnState([this](DisplayObject& state) {
        state.m_buttons.erase(std::find(state.m_buttons.begin(), state.m_buttons.end(), this));
    });
}

// The up and the down state, once each; the hit state is never drawn.
template <class F> void Button::forEachDrawnState(F f) {
    if (m_up) {
        f(*m_up);
    }
    // With no down state given, m_down is m_up, and a second visit would register the button
    // twice.
    if (m_down && m_down != m_up) {
        f(*m_down);
    }
}

Bounds Button::contentBounds(const Matrix& toSpace) const {
    const auto& state = currentState();
    return state ? state->contentBounds(toSpace * state->localMatrix()) : Bounds{};
}

bool Button::containsLocal(Point local) const {
    return m_hit && m_hit->containsLocal(m_hit->localMatrix().inverted().apply(local));
}

} // namespace brisalm
