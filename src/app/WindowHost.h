// WindowHost: the brisalm program's desktop window. It shows the stage of a HostSession, turns the
// mouse into the finger, the keyboard into device keys and window focus into activate and
// deactivate, and runs the session's scheduler on the system's monotonic clock.
//
// The loop sleeps in the window system until the scheduler's next due time or until input comes
// (LoopWait.h, WindowEvents.h); frame ticks wake it only while a clip plays or something listens
// for them, so an idle app costs nothing until input, a timer or the network gives it work. It
// draws only after work ran or input arrived, presents only a picture that changed, and ends when
// the application exits (the back key's default, the window being closed, or the app asking). The
// host owns its SDL window, renderer and texture and the renderer of the stage; the session, which
// it only borrows, must outlive it. SDL stays out of this header.
#pragma once

#include "app/HostOptions.h"
#include "app/HostSession.h"

#include <memory>
#include <optional>
#include <string>

namespace brisalm::app {

enum class VSync { On, Off };
// The stage is drawn on the CPU either way: SDL's software renderer only copies it to the window,
// where an accelerated one first starts a GPU driver (or, without a GPU, a GL stack that rasterises
// on the CPU too) for a texture upload and one quad.
enum class Acceleration { Software, Accelerated };

class WindowHost {
public:
    // Opens the window, resizable, at the stage size times `scale` when that fits the display's
    // usable area, else at the scale that fits (see StageFit.h). Null, with `error` holding SDL's
    // reason, when there is no display or the window cannot be made.
    static std::unique_ptr<WindowHost> open(HostSession& session, std::optional<double> scale, VSync vsync,
                                            std::string& error,
                                            Acceleration acceleration = Acceleration::Software);
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;
    ~WindowHost();

    // Runs the loop until the application exits.
    void run();
    // How many times the loop has woken so far: an idle window does not.
    unsigned long turns() const { return m_turns; }
    // Draws the stage and, when the picture differs from what the window shows (or the window
    // lost it), uploads it to the window's texture and presents it.
    void present();

private:
    struct Sdl;
    WindowHost(HostSession& session, std::unique_ptr<Sdl> sdl);

    HostSession& m_session;
    std::unique_ptr<Sdl> m_sdl;
    unsigned long m_turns = 0;
};

// The window host as the brisalm program runs it: 0 when the app exited, 1 when the session could
// not start, 3 when there is no display (the caller may fall back to --headless).
int runWindow(const HostOptions& options);

} // namespace brisalm::app
