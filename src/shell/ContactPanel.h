// ContactPanel: the Contact screen's content. It plays its entry animation from frame 1 to its
// last frame, 34, and rests there; its seven buttons hand the maker's contact links to the
// system from frame 1 on. The telephone, fax and mail buttons act on any release over them,
// the map and web buttons on a tap.
#pragma once

#include "runtime/display/Clip.h"

namespace brisalm::shell {

class ContactPanel : public Clip {
public:
    static constexpr int lastFrame = 34;
    static std::shared_ptr<ContactPanel> create();

    void urlFun(PointerEvent&);
    void tele1MakeCall(PointerEvent&);
    void tele2MakeCall(PointerEvent&);
    void tele3MakeCall(PointerEvent&);
    void faxMakeCall(PointerEvent&);
    void SendMail1(PointerEvent&);
    void weburlFun(PointerEvent&);

protected:
    ContactPanel();

private:
    void attachHandlers();
};

} // namespace brisalm::shell
