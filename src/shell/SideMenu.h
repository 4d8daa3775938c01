// SideMenu `Cmenu`: a two-frame switch, closed on frame 1 and open on frame 2 with six buttons.
// Every handler closes the menu first, then opens its link or moves the root (the menu's parent).
#pragma once

#include "runtime/display/Clip.h"

namespace brisalm::shell {

class SideMenu : public Clip {
public:
    static std::shared_ptr<SideMenu> create();

    void movaldeAppFun(PointerEvent&);
    void facebookFun(PointerEvent&);
    void linkedinFun(PointerEvent&);
    void ContactUsFun(PointerEvent&);
    void AboutUsFun(PointerEvent&);
    void ExitMenu(PointerEvent&);

protected:
    SideMenu();

private:
    void opened();
    void close();
    void moveRoot(const char* label);
};

} // namespace brisalm::shell
