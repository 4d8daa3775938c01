// PaneToggle `ti`: the root control that switches the character page shown between its picture
// (frame 1, offering `txt`) and its text (frame 2, offering `image`). It keeps no link to a page:
// each tap moves the root's child `cb1_m`, the holder of the page shown now, then the toggle.
#pragma once

#include "runtime/display/Clip.h"

namespace brisalm::pages {

class PaneToggle : public Clip {
public:
    static std::shared_ptr<PaneToggle> create();

    void funTxt(PointerEvent&);
    void funImage(PointerEvent&);

protected:
    PaneToggle();

private:
    void enter(const char* button, void (PaneToggle::*handler)(PointerEvent&));
    void show(int view);
};

} // namespace brisalm::pages
