/*
 * Switches the shown page and this toggle to the same frame number on a tap. Entering a frame runs
 * its script, which stops there and attaches the tap of the button that frame offers.
 */
#include "pages/PaneToggle.h"

namespace brisalm::pages {

std::shared_ptr<PaneToggle> PaneToggle::create() {
    return std::shared_ptr<PaneToggle>(new PaneToggle());
}

PaneToggle::PaneToggle() {
    addFrameScript(1, [this] { enter("txt", &PaneToggle::funTxt); });
    addFrameScript(2, [this] { enter("image", &PaneToggle::funImage); });
}

void PaneToggle::enter(const char* button, void (PaneToggle::*handler)(PointerEvent&)) {
    stop();
    if (auto control = childByName(button)) {
        control->listen(EventType::Tap, self<PaneToggle>(), handler);
    }
}

void PaneToggle::show(int view) {
    // The page holder may be missing; the toggle then still moves on its own.
    auto root = std::dynamic_pointer_cast<Clip>(parent());
    if (auto holder = root ? root->child<Clip>("cb1_m") : nullptr) {
        holder->gotoAndStop(view);
    }
    gotoAndStop(view);
}

void PaneToggle::funTxt(PointerEvent&) {
    show(2);
}

void PaneToggle::funImage(PointerEvent&) {
    show(1);
}

} // namespace brisalm::pages
