#include "app/WindowEvents.h"

#include "app/LoopWait.h"

#include <SDL_timer.h>
#include <poll.h>

// Last: Xlib's macros must not reach the headers above.
#include <SDL_syswm.h>

namespace brisalm::app {

WindowEvents::WindowEvents(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        m_display = info.info.x11.display;
        m_connection = ConnectionNumber(info.info.x11.display);
    }
    m_takenInAt = SDL_GetTicks64();
}

bool WindowEvents::wait(SDL_Event& e, int ms) {
    if (m_display == nullptr) {
        return SDL_WaitEventTimeout(&e, ms) != 0;
    }
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        return true;
    }
    // What the loop drew must reach the server before it sleeps, and events that Xlib has read
    // already would not wake the poll.
    auto* display = static_cast<Display*>(m_display);
    XFlush(display);
    if (XEventsQueued(display, QueuedAlready) == 0) {
        pollfd connection{m_connection, POLLIN, 0};
        // Anything but a quiet timeout (data, a hang-up, a signal) is for SDL to take in.
        const bool quiet = poll(&connection, 1, ms) == 0;
        if (quiet && SDL_GetTicks64() - m_takenInAt < static_cast<std::uint64_t>(saverRenewalMs)) {
            return false;
        }
    }
    return takeIn(e);
}

bool WindowEvents::takeIn(SDL_Event& e) {
    m_takenInAt = SDL_GetTicks64();
    return SDL_PollEvent(&e) != 0;
}

} // namespace brisalm::app
