/*
 * Opens when another clip sends it to frame 2, whose script wires the buttons; closing is just a
 * move back to frame 1, and ending the app goes through the stage.
 */
#include "shell/ExitDialog.h"

#include "runtime/media/Mixer.h"
#include "runtime/platform/Application.h"
#include "runtime/stage/Stage.h"

namespace brisalm::shell {

std::shared_ptr<ExitDialog> ExitDialog::create() {
    return std::shared_ptr<ExitDialog>(new ExitDialog());
}

ExitDialog::ExitDialog() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { opened(); });
}

void ExitDialog::opened() {
    stop();
    auto me = self<ExitDialog>();
    if (auto yes = childByName("yesExit")) {
        yes->listen(EventType::Tap, me, &ExitDialog::ExitApp);
    }
    // Three controls share one handler; a name that finds no child is skipped, so the others still
    // get wired.
    for (const char* name : {"noExit", "closeApp", "CE"}) {
        if (auto close = childByName(name)) {
            close->listen(EventType::Tap, me, &ExitDialog::CloseExit);
        }
    }
}

void ExitDialog::ExitApp(PointerEvent&) {
    if (auto stage = this->stage()) {
        stage->mixer().stopAll();
        stage->application().exit();
    }
}

void ExitDialog::CloseExit(PointerEvent&) {
    gotoAndStop(1);
}

} // namespace brisalm::shell
