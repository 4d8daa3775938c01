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

namespace brisalm::test {
namespace {

// At 30 ticks a second, a loop that ticked would turn at least 30 times in the idle second; one
// that sleeps turns for the window's first events and the timer that ends the second.
TEST(WindowIdle, AnIdleWindowDoesNotWakeForTicksAndWakesAgainWhenAClipPlays) {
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
    scheduler.after(1500, [&] {
        playingTicks = stage.tickCount() - idleTicks;
        stage.application().exit();
    });
    host->run();

    EXPECT_EQ(idleTicks, 0u);
    EXPECT_LT(idleTurns, 10u);
    EXPECT_GT(playingTicks, 0u);
}

} // namespace
} // namespace brisalm::test
