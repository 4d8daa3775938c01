#include "app/KeepAwake.h"

#include <SDL_hints.h>

// Last: Xlib's macros must not reach the headers above.
#include <SDL_syswm.h>
#include <X11/extensions/scrnsaver.h>

namespace brisalm::app {

namespace {

// SDL 2.26 holds the screen saver off through the desktop's D-Bus screen-saver service, or, with
// none, through the X server's screen-saver extension; but it gives the X server's hold back only
// when the D-Bus service is there. With no service, the X hold is given back here, on SDL's own
// connection, where it was taken. Freeing a hold that SDL did not take changes nothing.
void freeX11Hold(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    int event = 0, error = 0;
    if (XScreenSaverQueryExtension(info.info.x11.display, &event, &error)) {
        XScreenSaverSuspend(info.info.x11.display, False);
        XFlush(info.info.x11.display);
    }
}

} // namespace

void KeepAwake::follow(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_focused = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_focused = false;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        m_shown = true;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        m_shown = false;
        break;
    default:
        break;
    }
}

void KeepAwake::grant(IdleMode asked, SDL_Window* window) {
    bool hold = asked == IdleMode::KeepAwake && m_focused && m_shown;
    if (hold == m_holding) {
        return;
    }
    m_holding = hold;
    if (hold) {
        SDL_DisableScreenSaver();
        return;
    }
    SDL_EnableScreenSaver();
    freeX11Hold(window);
}

void KeepAwake::leaveTheSaverAlone() {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
}

} // namespace brisalm::app
