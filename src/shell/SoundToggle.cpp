/*
 * Ties the volume to the frame shown: each frame's script passes enter() its volume and its one
 * button, and that button's handler moves to the other frame.
 */
#include "shell/SoundToggle.h"

#include "runtime/media/Mixer.h"
#include "runtime/stage/Stage.h"

namespace brisalm::shell {

std::shared_ptr<SoundToggle> SoundToggle::create() {
    return std::shared_ptr<SoundToggle>(new SoundToggle());
}

SoundToggle::SoundToggle() {
    addFrameScript(1, [this] { enter(0, "muteSound", &SoundToggle::FunMuteSound); });
    addFrameScript(2, [this] { enter(1, "playSound", &SoundToggle::FunPlaySound); });
}

void SoundToggle::enter(double volume, const char* button, void (SoundToggle::*handler)(PointerEvent&)) {
    stop();
    setVolume(volume);
    if (auto control = childByName(button)) {
        control->listen(EventType::Tap, self<SoundToggle>(), handler);
    }
}

void SoundToggle::setVolume(double volume) {
    if (auto stage = this->stage()) {
        stage->mixer().setVolume(volume);
    }
}

// Turns sound on, despite the name: the button belongs to the silent frame, and entering frame 2
// sets the volume to 1.
void SoundToggle::FunMuteSound(PointerEvent&) {
    gotoAndStop(2);
}

void SoundToggle::FunPlaySound(PointerEvent&) {
    gotoAndStop(1);
}

} // namespace brisalm::shell
