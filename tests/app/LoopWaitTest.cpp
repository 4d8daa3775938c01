// The window loop's wait: what keeps an idle window waking and what lets it sleep until input,
// decided on a real stage and scheduler (virtual clock, at 0 ms), and how ticks slept through
// resume.
#include "app/LoopWait.h"

#include "runtime/display/Clip.h"
#include "runtime/net/NetLoop.h"
#include "runtime/stage/Timer.h"
#include "support/Scenes.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace brisalm::app {
namespace {

constexpr double framePeriod = 1000.0 / 30;
const int nextTick = static_cast<int>(std::ceil(framePeriod));

// A stage of its own on a scheduler of its own, with a container that is not on the stage.
struct Scene {
    Scheduler scheduler;
    std::shared_ptr<Stage> stage = Stage::create(scheduler);
    std::shared_ptr<Container> offStage = Container::create();
    std::optional<Timer> timer;

    std::shared_ptr<Clip> clip(int frames, Playback playback, Container& parent) {
        auto made = Clip::create(test::timeline(frames));
        parent.add(made);
        made->start();
        if (playback == Playback::Stopped) {
            made->stop();
        }
        return made;
    }
    void startTimer(double periodMs) {
        timer.emplace(scheduler, periodMs, [] {});
        timer->start();
    }
};

void listenForTicks(DisplayObject& object) {
    object.listen(EventType::Tick, [](Event&) {});
}

TEST(LoopWait, WakesOnlyForWorkThatIsThere) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> arrange;
        int expectedMs;
        SaverHold saver = SaverHold::Free;
    };
    const Case cases[] = {
        {"nothing on the stage", [](Scene&) {}, untilInput},
        {"only a stopped clip", [](Scene& s) { s.clip(5, Playback::Stopped, *s.stage); }, untilInput},
        {"a playing clip of one frame", [](Scene& s) { s.clip(1, Playback::Playing, *s.stage); }, untilInput},
        {"a playing clip off the stage", [](Scene& s) { s.clip(5, Playback::Playing, *s.offStage); },
         untilInput},
        {"a tick listener off the stage", [](Scene& s) { listenForTicks(*s.offStage); }, untilInput},
        {"a stopped timer",
         [](Scene& s) {
             s.startTimer(500);
             s.timer->stop();
         },
         untilInput},
        {"a playing clip on the stage", [](Scene& s) { s.clip(5, Playback::Playing, *s.stage); }, nextTick},
        {"a playing clip inside a stopped one",
         [](Scene& s) { s.clip(5, Playback::Playing, *s.clip(3, Playback::Stopped, *s.stage)); }, nextTick},
        {"a tick listener on a resting clip",
         [](Scene& s) { listenForTicks(*s.clip(5, Playback::Stopped, *s.stage)); }, nextTick},
        {"a tick listener on the stage", [](Scene& s) { listenForTicks(*s.stage); }, nextTick},
        {"a timer", [](Scene& s) { s.startTimer(500); }, 500},
        {"a timer due before the next tick of a playing clip",
         [](Scene& s) {
             s.startTimer(8.3);
             s.clip(5, Playback::Playing, *s.stage);
         },
         9},
        {"posted work", [](Scene& s) { s.scheduler.post([] {}); }, 0},
        {"a network report under way", [](Scene& s) { s.stage->network().loop->post([] {}); }, 4},
        {"a network report and a sooner timer",
         [](Scene& s) {
             s.stage->network().loop->post([] {});
             s.startTimer(2);
         },
         2},
        {"the screen saver held off", [](Scene&) {}, saverRenewalMs, SaverHold::Held},
        {"the screen saver held off and a clip playing",
         [](Scene& s) { s.clip(5, Playback::Playing, *s.stage); }, nextTick, SaverHold::Held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        c.arrange(scene);
        EXPECT_EQ(loopWaitMs(*scene.stage, c.saver), c.expectedMs);
    }
}

// A sleep through idle ticks that ends at some moment: the ticks due before it never run, and the
// next is due at the frame-rate step it would have had, not at once and not in a burst.
TEST(LoopWait, TicksSleptThroughResumeInStepWithNoBurst) {
    Scene s;
    s.stage->skipIdleTicks(30 * framePeriod + 10);
    auto playing = s.clip(5, Playback::Playing, *s.stage);
    ASSERT_TRUE(s.stage->nextWork());
    EXPECT_NEAR(*s.stage->nextWork(), 31 * framePeriod, 1e-6);
    s.scheduler.advance(31 * framePeriod);
    EXPECT_EQ(s.stage->tickCount(), 1u);
    EXPECT_EQ(playing->currentFrame(), 2);
}

TEST(LoopWait, TicksWithWorkAreNeverPassedOver) {
    Scene s;
    auto playing = s.clip(5, Playback::Playing, *s.stage);
    s.stage->skipIdleTicks(10 * framePeriod);
    s.scheduler.advance(10 * framePeriod);
    EXPECT_EQ(s.stage->tickCount(), 10u);
    EXPECT_EQ(playing->currentFrame(), 1 + 10 % 5);
}

} // namespace
} // namespace brisalm::app
