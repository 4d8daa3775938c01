/*
 * Wires its buttons when frame 2 is entered and closes by returning to frame 1. Links go out
 * through the menu's stage, while the two page buttons move the parent clip by frame label.
 */
#include "shell/SideMenu.h"

#include "shell/LinkSettings.h"
#include "shell/OpenLink.h"

namespace brisalm::shell {

std::shared_ptr<SideMenu> SideMenu::create() {
    return std::shared_ptr<SideMenu>(new SideMenu());
}

SideMenu::SideMenu() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { opened(); });
}

void SideMenu::opened() {
    stop();
    using Handler = void (SideMenu::*)(PointerEvent&);
    // Each row pairs a child's name with its handler; a new button needs a row here, and a name
    // without a child is skipped.
    const std::pair<const char*, Handler> buttons[] = {
        {"otherApp", &SideMenu::movaldeAppFun}, {"facebook", &SideMenu::facebookFun},
        {"linkedin", &SideMenu::linkedinFun},   {"contactUs", &SideMenu::ContactUsFun},
        {"aboutUs", &SideMenu::AboutUsFun},     {"Emenu", &SideMenu::ExitMenu},
    };
    auto me = self<SideMenu>();
    for (const auto& [name, handler] : buttons) {
        if (auto button = childByName(name)) {
            button->listen(EventType::Tap, me, handler);
        }
    }
}

void SideMenu::close() {
    gotoAndStop(1);
}

void SideMenu::moveRoot(const char* label) {
    // If the parent is not a Clip, the menu has closed but no page change follows.
    if (auto root = std::dynamic_pointer_cast<Clip>(parent())) {
        root->gotoAndStop(label);
    }
}

void SideMenu::movaldeAppFun(PointerEvent&) {
    close();
    openLink(*this, links::otherApp);
}

void SideMenu::facebookFun(PointerEvent&) {
    close();
    openLink(*this, links::facebook);
}

void SideMenu::linkedinFun(PointerEvent&) {
    close();
    openLink(*this, links::linkedin);
}

void SideMenu::ContactUsFun(PointerEvent&) {
    // The menu closes before the parent moves, while the parent still shows the frame the menu was
    // opened on.
    close();
    moveRoot("ContactUs");
}

void SideMenu::AboutUsFun(PointerEvent&) {
    close();
    moveRoot("AboutUs");
}

void SideMenu::ExitMenu(PointerEvent&) {
    close();
}

} // namespace brisalm::shell
