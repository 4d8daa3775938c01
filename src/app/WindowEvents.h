// WindowEvents: the window loop's wait for the window system's next event, as SDL_WaitEventTimeout
// but cheaper where most wake-ups bring no event.
//
// Each SDL wait takes in SDL's event sources twice (the X connection, signals, SDL's own queues),
// and at 30 wake-ups a second for frame ticks that costs more than the ticks themselves. On X11
// the wait here sleeps on the X connection itself and has SDL take in its sources only when the
// server has sent something, a signal came (SDL turns SIGINT and SIGTERM into a quit) or the last
// time is as long ago as LoopWait's screen-saver renewal: a wake-up for a tick alone leaves SDL
// alone. Under another video driver it is SDL's own wait.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>
#include <cstdint>

namespace brisalm::app {

class WindowEvents {
public:
    explicit WindowEvents(SDL_Window* window);

    // True, with `e` filled, when an event came within `ms` milliseconds (-1: no bound).
    bool wait(SDL_Event& e, int ms);

private:
    bool takeIn(SDL_Event& e);

    void* m_display = nullptr; // the window's X Display, null under another driver
    int m_connection = -1;
    std::uint64_t m_takenInAt = 0; // SDL ticks
};

} // namespace brisalm::app
