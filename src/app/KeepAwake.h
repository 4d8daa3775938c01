// KeepAwake: the window host's answer to the app's keep-awake request.
//
// On the devices the app was made for, keep-awake holds only while the app is in the
// foreground. The host does the same: the screen saver (and with it the screen lock) is held off
// while the app asks for it and its window has the keyboard focus and is shown; when the window
// loses focus, is minimised or hidden, the screen saver is free again, and it is held off again
// when the window comes back. A screen that never locks because some window once had focus would
// be a security fault on a desktop.
#pragma once

#include "runtime/platform/Application.h"

#include <SDL_events.h>

namespace brisalm::app {

class KeepAwake {
public:
    // Notes the window's focus and visibility from its events.
    void follow(const SDL_WindowEvent& e);
    void setFocused(bool focused) { m_focused = focused; }
    // Holds the screen saver off, or frees it, as the app's request and the window's state say.
    void grant(IdleMode asked, SDL_Window* window);
    bool holding() const { return m_holding; }

    // SDL holds the screen saver off from its start unless told not to: called before SDL starts
    // its video, so that the saver is held only when granted.
    static void leaveTheSaverAlone();

private:
    bool m_focused = false;
    bool m_shown = true;
    bool m_holding = false;
};

} // namespace brisalm::app
