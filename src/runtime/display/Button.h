// Button: a control with an up state, a down state shown while a finger holds it, and a hit
// state that is never drawn and only decides where the button can be pressed.
//
// The button owns its three state objects; they are not children in the tree (they do not tick
// and get no stage events) and are drawn, measured and hit in the button's coordinates. A press
// on any part of the hit state makes the button itself the target.
#pragma once

#include "runtime/display/DisplayObject.h"

namespace brisalm {

class Button : public DisplayObject {
public:
    // `down` and `hit` fall back to `up` when null.
    static std::shared_ptr<Button> create(std::shared_ptr<DisplayObject> up,
                                          std::shared_ptr<DisplayObject> down = nullptr,
                                          std::shared_ptr<DisplayObject> hit = nullptr);
    ~Button() override;

    const std::shared_ptr<DisplayObject>& upState() const { return m_up; }
    const std::shared_ptr<DisplayObject>& downState() const { return m_down; }
    const std::shared_ptr<DisplayObject>& hitState() const { return m_hit; }
    // The state drawn now: down while pressed, else up.
    const std::shared_ptr<DisplayObject>& currentState() const { return m_pressed ? m_down : m_up; }
    bool pressed() const { return m_pressed; }
    // Set by the stage while a finger that went down on this button is over it.
    void setPressed(bool pressed) { setDrawn(m_pressed, pressed); }

    Bounds contentBounds(const Matrix& toSpace) const override;
    bool containsLocal(Point local) const override;
    Interactive interactive() const override { return Interactive::Yes; }

protected:
    Button(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> down,
           std::shared_ptr<DisplayObject> hit);

private:
    template <class F> void forEachDrawnState(F f);

    std::shared_ptr<DisplayObject> m_up;
    std::shared_ptr<DisplayObject> m_down;
    std::shared_ptr<DisplayObject> m_hit;
    bool m_pressed = false;
};

} // namespace brisalm
