// An idle window sleeps: the real window host on a private X server, on a scene where nothing
// moves, over a real second. Its loop turns are counted, not timed.
#include "ChildProcess.h"
#include "XvfbServer.h"
#include "app/HostSession.h"
#include "app/WindowHost.h"
#include "runtime/display/Clip.h"
#include "runtime/media/SilentMixer.h"
#include "runtime/platform/Application.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

// Xlib's macros (None, Bool, Status) break GoogleTest's headers: Xlib comes after them.
#include <X11/Xlib.h>

namespace brisalm::test {
namespace {

// Asks the mapped top-level window of `display` (the only one on a private server) to close, as a
// window manager does for the close button.
void askTheWindowToClose(const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    ASSERT_NE(x, nullptr);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(x, children[i], &attributes) != 0 && attributes.map_state == IsViewable) {
            XEvent close{};
            close.xclient.type = ClientMessage;
            close.xclient.window = children[i];
            close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
            close.xclient.format = 32;
            close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
            close.xclient.data.l[1] = CurrentTime;
            XSendEvent(x, children[i], False, NoEventMask, &close);
        }
    }
    XFree(children);
    XCloseDisplay(x);
}

// At 30 ticks a second, a loop that ticked would turn at least 30 times in the idle second; one
// that sleeps turns for the window's first events and the timer that ends the second. Asleep
// again, it wakes for the window system's next event at once.
TEST(WindowIdle, AnIdleWindowDoesNotWakeForTicksAndWakesAgainWhenAClipPlaysOrInputComes) {
    if (!findProgram("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    XvfbServer xvfb(1280, 1024);
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    ::setenv("DISPLAY", xvfb.display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    app::HostSession session(ClockKind::Monotonic, {{}, BRISALM_TEST_DATA "/app/menu_scene.json"},
                             std::make_shared<media::SilentMixer>());
    ASSERT_TRUE(session.start()) << session.error();
    session.root()->stop(); // the scene's spinner: nothing plays or listens now
    std::string error;
    auto host = app::WindowHost::open(session, 1.0, app::VSync::Off, error);
    ASSERT_NE(host, nullptr) << error;

    Scheduler& scheduler = session.scheduler();
    Stage& stage = session.stage();
    unsigned long idleTurns = 0, idleTicks = 0;
    scheduler.after(1000, [&] {
        idleTurns = host->turns();
        idleTicks = stage.tickCount();
        session.root()->play();
    });
    unsigned long playingTicks = 0;
    std::thread closer;
    scheduler.after(1500, [&] {
        playingTicks = stage.tickCount() - idleTicks;
        session.root()->stop();
        closer = std::thread(askTheWindowToClose, xvfb.display());
    });
    bool closed = true;
    scheduler.after(10000, [&] { // only if the close never woke the loop
        closed = false;
        stage.application().exit();
    });
    host->run();
    closer.join();

    EXPECT_EQ(idleTicks, 0u);
    EXPECT_LT(idleTurns, 10u);
    EXPECT_GT(playingTicks, 0u);
    EXPECT_TRUE(closed);
}

} // namespace
} // namespace brisalm::test
