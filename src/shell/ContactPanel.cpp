/*
 * Connects the panel's named buttons to handlers that each open one fixed link. The script of
 * frame 1 does the wiring, looking the buttons up by name among the children, and the script of
 * the last frame stops the clip.
 */
#include "shell/ContactPanel.h"

#include "shell/LinkSettings.h"
#include "shell/OpenLink.h"

namespace brisalm::shell {

std::shared_ptr<ContactPanel> ContactPanel::create() {
    return std::shared_ptr<ContactPanel>(new ContactPanel());
}

ContactPanel::ContactPanel() {
    addFrameScript(1, [this] { attachHandlers(); });
    addFrameScript(lastFrame, [this] { stop(); });
}

void ContactPanel::attachHandlers() {
    using Handler = void (ContactPanel::*)(PointerEvent&);
    struct Wiring {
        const char* button;
        EventType trigger;
        Handler handler;
    };
    // Release goes to the object under the pointer when it lifts, even if the press began
    // elsewhere; Tap also needs the press on that same object. The names must match those of the
    // children.
    const Wiring wirings[] = {
        {"address", EventType::Tap, &ContactPanel::urlFun},
        {"tele1", EventType::Release, &ContactPanel::tele1MakeCall},
        {"tele2", EventType::Release, &ContactPanel::tele2MakeCall},
        {"tele3", EventType::Release, &ContactPanel::tele3MakeCall},
        {"fax", EventType::Release, &ContactPanel::faxMakeCall},
        {"mail1", EventType::Release, &ContactPanel::SendMail1},
        {"web", EventType::Tap, &ContactPanel::weburlFun},
    };
    auto me = self<ContactPanel>();
    for (const auto& w : wirings) {
        // A button that the panel lacks is skipped, and the others are still connected.
        if (auto button = childByName(w.button)) {
            button->listen(w.trigger, me, w.handler);
        }
    }
}

void ContactPanel::urlFun(PointerEvent&) {
    openLink(*this, links::address);
}
void ContactPanel::tele1MakeCall(PointerEvent&) {
    openLink(*this, links::tele1);
}
void ContactPanel::tele2MakeCall(PointerEvent&) {
    openLink(*this, links::tele2);
}
void ContactPanel::tele3MakeCall(PointerEvent&) {
    openLink(*this, links::tele3);
}
void ContactPanel::faxMakeCall(PointerEvent&) {
    openLink(*this, links::fax);
}
void ContactPanel::SendMail1(PointerEvent&) {
    openLink(*this, links::mail1);
}
void ContactPanel::weburlFun(PointerEvent&) {
    openLink(*this, links::web);
}

} // namespace brisalm::shell
