// ExitDialog `messageExit`: a two-frame switch. Frame 1 is the closed rest state; frame 2 the
// open dialog with `yesExit` (ends the app) and `noExit`, `closeApp`, `CE` (close it).
#pragma once

#include "runtime/display/Clip.h"

namespace brisalm::shell {

class ExitDialog : public Clip {
public:
    static std::shared_ptr<ExitDialog> create();

    void ExitApp(PointerEvent&);
    void CloseExit(PointerEvent&);

protected:
    ExitDialog();

private:
    void opened();
};

} // namespace brisalm::shell
