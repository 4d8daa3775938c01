// SoundToggle: the app's only control over loudness, a two-frame switch. Frame 1 (off) sets the
// global volume to 0 and shows `muteSound`; frame 2 (on) sets it to 1 and shows `playSound`. A
// new toggle always starts at frame 1, so every new toggle silences the app until it is tapped.
// It never stops a sound.
#pragma once

#include "runtime/display/Clip.h"

namespace brisalm::shell {

class SoundToggle : public Clip {
public:
    static std::shared_ptr<SoundToggle> create();

    void setVolume(double volume);
    void FunMuteSound(PointerEvent&);
    void FunPlaySound(PointerEvent&);

protected:
    SoundToggle();

private:
    void enter(double volume, const char* button, void (SoundToggle::*handler)(PointerEvent&));
};

} // namespace brisalm::shell
