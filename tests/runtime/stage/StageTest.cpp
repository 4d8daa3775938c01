/*
 * Checks the order and timing of what a stage and its scheduler run: clips advancing, tick
 * listeners, timers, posted work, and the press, release and tap events made from pointer input.
 * Many tests let frame actions and listeners append to the fixture's log and compare it as a
 * whole, so a missing, extra or misplaced call fails alike. Setting up a clip can log too, so the
 * log is cleared where only the next tick counts. Time is driven by hand, through tick, advance or
 * runDue, so the tests do not wait on a real clock.
 */
#include "runtime/stage/Stage.h"

#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/stage/Timer.h"
#include "support/Scenes.h"

#include <gtest/gtest.h>

namespace brisalm {
namespace {

using test::makesClip;
using test::makesRect;
using test::placement;
using test::rectShape;

struct StageTest : ::testing::Test {
    // Declared ahead of the stage that is created from it, so it is built first and destroyed
    // last.
    Scheduler scheduler;
    std::shared_ptr<Stage> stage = Stage::create(scheduler);
    std::vector<std::string> log;

    // Adds the clip before starting it, so that it is already in the tree when its first frame's
    // actions run. Without a parent it goes straight onto the stage.
    std::shared_ptr<Clip> startOnStage(std::shared_ptr<const Timeline> timeline,
                                       Container* parent = nullptr) {
        auto clip = Clip::create(std::move(timeline));
        (parent ? *parent : *stage).add(clip);
        clip->start();
        return clip;
    }
    // Frames count from 1. Tests call this before adding actions of their own, so a frame logs
    // itself before its other actions run: "a2" comes before the "late1" that the action on a's
    // frame 2 causes.
    void logFrames(const std::shared_ptr<Timeline>& t, const std::string& name) {
        for (int f = 1; f <= t->frames; ++f) {
            t->actions[f].push_back([this, name, f](Clip&) { log.push_back(name + std::to_string(f)); });
        }
    }
};

TEST_F(StageTest, ClipsAdvanceInDisplayOrderBeforeTickListeners) {
    auto outerT = test::timeline(3), innerT = test::timeline(3);
    logFrames(outerT, "outer");
    logFrames(innerT, "inner");
    auto outer = startOnStage(outerT);
    auto inner = startOnStage(innerT, outer.get());
    auto resting = startOnStage(test::timeline(2));
    resting->stop();
    // A stopped clip does not advance but still hears ticks, and its listener runs after the
    // playing clips have moved.
    resting->listen(EventType::Tick, [&](Event&) { log.push_back("tick"); });
    log.clear();
    stage->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"outer2", "inner2", "tick"}));
}

TEST_F(StageTest, ClipMadeDuringATickFirstAdvancesAtTheNext) {
    auto childT = test::timeline(3);
    logFrames(childT, "child");
    auto parentT = test::timeline(2);
    parentT->placements = {placement(makesClip(childT), "child", 1, 2, 2)};
    auto parent = startOnStage(parentT);
    stage->tick(); // parent enters 2: the child is made at its frame 1
    EXPECT_EQ(log, (std::vector<std::string>{"child1"}));
    EXPECT_EQ(parent->child<Clip>("child")->currentFrame(), 1);
    // Holds the parent on frame 2, so that in the next tick only the child moves on.
    parent->stop();
    stage->tick();
    EXPECT_EQ(parent->child<Clip>("child")->currentFrame(), 2);
}

// The stage keeps its lists of playing clips and tick listeners between ticks; each change made
// from inside a frame action or a tick listener must show at the tick the walk would show it.
TEST_F(StageTest, TickListsFollowChangesMadeDuringTicks) {
    auto aT = test::timeline(4), bT = test::timeline(4), cT = test::timeline(4), lateT = test::timeline(4);
    logFrames(aT, "a");
    logFrames(bT, "b");
    logFrames(cT, "c");
    logFrames(lateT, "late");
    auto a = startOnStage(aT);
    auto b = startOnStage(bT);
    auto c = startOnStage(cT);
    c->stop();
    std::shared_ptr<Clip> late;
    aT->actions[2].push_back([&](Clip&) {
        b->stop();                  // skipped in this very pass
        c->play();                  // resting at the pass's start: first advances at the next tick
        late = startOnStage(lateT); // made in the pass: first advances at the next tick
        c->listen(EventType::Tick, [&](Event&) { log.push_back("tick c"); }); // heard in this tick
    });
    aT->actions[3].push_back([&](Clip&) {
        stage->remove(c); // gone before its turn: neither advances nor hears the tick
        b->play();
    });
    // Once off the stage, `a` stays at frame 4, so the condition would hold again in the fourth
    // tick. The flag makes the move happen once.
    bool moved = false;
    b->listen(EventType::Tick, [&](Event&) {
        log.push_back("tick b");
        if (a->currentFrame() == 4 && !moved) {
            moved = true;
            stage->remove(a);
            stage->add(c); // back on the stage, after late: heard from the next tick on
        }
    });
    // One row per tick. In the third, b2 appears because play() in the second came too late for
    // that pass. In the fourth, c comes after late because it was added again behind it, and it is
    // only at frame 2 because it had been playing since the first tick without getting a turn.
    const std::vector<std::vector<std::string>> expected = {
        {"a2", "late1", "tick b", "tick c"},
        {"a3", "late2", "tick b"},
        {"a4", "b2", "late3", "tick b"},
        {"b3", "late4", "c2", "tick b", "tick c"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        log.clear();
        stage->tick();
        EXPECT_EQ(log, expected[i]) << "tick " << i + 1;
    }
}

TEST_F(StageTest, TicksComeAtTheFrameRateFromTheScheduler) {
    scheduler.advance(1000);
    // The thirtieth tick is due right at 1000 ms and must be counted, even though 1000 / 30 has no
    // exact floating-point value.
    EXPECT_EQ(stage->tickCount(), 30u);
}

TEST_F(StageTest, TimerInterleavesWithTicksInDueOrder) {
    // Brings the clock to a tick before anything is logged, so the timer starts level with the
    // tick period. It then fires 8.3, 16.6, 24.9 and 33.2 ms later, just ahead of the next tick at
    // 33.3.
    scheduler.advance(1000.0 / 30); // the first tick
    stage->listen(EventType::Tick, [&](Event&) { log.push_back("tick"); });
    Timer timer(scheduler, 8.3, [&] { log.push_back("timer"); });
    timer.start();
    scheduler.advance(1000.0 / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "timer", "timer", "timer", "tick"}));
}

TEST_F(StageTest, TimersStoppedFromTheirOwnOrAnotherTimersRunNeverFireAgain) {
    int selfCount = 0, otherCount = 0;
    // A pointer, because the first timer's callback needs the second timer, which is constructed
    // after it. It must be set before time advances.
    Timer* other = nullptr;
    Timer self(scheduler, 4, [&] {
        ++selfCount;
        self.stop();
        other->stop(); // due at the same time, still to run in this turn
    });
    Timer victim(scheduler, 4, [&] { ++otherCount; });
    other = &victim;
    // The start order matters: both are due at 4 ms, and this one has to run first to stop the
    // other while it is still waiting.
    self.start();
    victim.start();
    scheduler.advance(100);
    EXPECT_EQ(selfCount, 1);
    EXPECT_EQ(otherCount, 0);
}

TEST_F(StageTest, TimerDestroyedInsideItsOwnCallback) {
    int count = 0;
    std::unique_ptr<Timer> timer;
    timer = std::make_unique<Timer>(scheduler, 4, [&] {
        ++count;
        // Destroys the timer from within the call it is making, so nothing may touch it
        // afterwards. The 50 ms below span twelve periods, yet the count must stay at 1.
        timer.reset();
    });
    timer->start();
    scheduler.advance(50);
    EXPECT_EQ(count, 1);
}

TEST_F(StageTest, PostedWorkRunsAtTheNextTurnInOrder) {
    scheduler.post([&] {
        log.push_back("a");
        // Posted while the queue is being run, so it goes behind "b", which is already waiting,
        // yet still runs within the same runDue().
        scheduler.post([&] { log.push_back("c"); });
    });
    scheduler.post([&] { log.push_back("b"); });
    EXPECT_TRUE(log.empty());
    scheduler.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

// Two buttons side by side, a masked button, a hidden button, and a parent container.
struct TapScene {
    std::shared_ptr<Container> panel = Container::create();
    std::shared_ptr<Button> left = Button::create(rectShape(0, 0, 100, 100));
    std::shared_ptr<Button> right = Button::create(rectShape(0, 0, 100, 100));
    std::shared_ptr<Button> masked = Button::create(rectShape(0, 0, 100, 100));
    std::shared_ptr<Button> hidden = Button::create(rectShape(0, 0, 100, 100));

    explicit TapScene(Stage& stage) {
        left->setName("left");
        right->setName("right");
        right->setX(100);
        masked->setName("masked");
        masked->setY(200);
        // Covers the left half of the masked button, x 0 to 50 of 0 to 100, so (25, 250) hits the
        // button and (75, 250) falls through to the stage.
        auto mask = rectShape(0, 200, 50, 100);
        masked->setMask(mask);
        hidden->setName("hidden");
        hidden->setY(400);
        hidden->setVisible(false);
        stage.add(panel);
        panel->add(left);
        panel->add(right);
        panel->add(masked);
        panel->add(mask);
        panel->add(hidden);
    }
};

// Gives "stage" for any target that is no display object or has no name, so an event aimed at the
// unnamed panel would read the same as one on the stage.
std::string nameOf(const Event& e) {
    auto* object = dynamic_cast<DisplayObject*>(e.target());
    return object && !object->name().empty() ? object->name() : "stage";
}

TEST_F(StageTest, TapRules) {
    struct Case {
        const char* what;
        Point press, release;
        std::vector<std::string> expected; // what the stage sees bubble up, in order
    };
    // A tap needs press and release on the same target, not at the same point: (50, 50) to (60,
    // 60) stays on the left button and taps, while (150, 50) is on the right one, which gets the
    // release but no tap.
    const std::vector<Case> cases = {
        {"same button", {50, 50}, {60, 60}, {"press left", "release left", "tap left"}},
        {"press on one, release on another", {50, 50}, {150, 50}, {"press left", "release right"}},
        {"empty space is a tap on the stage",
         {300, 700},
         {310, 700},
         {"press stage", "release stage", "tap stage"}},
        {"inside the mask", {25, 250}, {25, 250}, {"press masked", "release masked", "tap masked"}},
        {"masked-out part is not hit", {75, 250}, {75, 250}, {"press stage", "release stage", "tap stage"}},
        {"invisible content is not hit", {50, 450}, {50, 450}, {"press stage", "release stage", "tap stage"}},
    };
    // All cases share this scene, and each ends with a release, so none starts with the pointer
    // still down.
    TapScene scene(*stage);
    for (auto type : {EventType::Press, EventType::Release, EventType::Tap}) {
        stage->listen(type, [&, type](Event& e) {
            const char* kind = type == EventType::Press     ? "press "
                               : type == EventType::Release ? "release "
                                                            : "tap ";
            log.push_back(kind + nameOf(e));
        });
    }
    for (const auto& c : cases) {
        log.clear();
        stage->press(c.press);
        stage->move(c.release);
        stage->release(c.release);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(StageTest, TapFollowsTheReleaseWithNoTickBetween) {
    TapScene scene(*stage);
    auto ticks = stage->tickCount();
    scene.left->listen(EventType::Release, [&](Event&) { log.push_back("release"); });
    scene.left->listen(EventType::Tap, [&](Event&) {
        log.push_back("tap");
        // Runs inside the tap listener, so it compares the count at the very moment of the tap
        // with the one taken before the press.
        EXPECT_EQ(stage->tickCount(), ticks);
    });
    stage->press({10, 10});
    stage->release({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"release", "tap"}));
}

TEST_F(StageTest, PressTargetDroppedBeforeTheRelease) {
    TapScene scene(*stage);
    int stageReleases = 0, taps = 0;
    stage->listen(EventType::Release, [&](Event&) { ++stageReleases; });
    stage->listen(EventType::Tap, [&](Event&) { ++taps; });
    scene.left->listen(EventType::Press, [&](Event& e) {
        scene.panel->remove(static_cast<DisplayObject*>(e.target())->self<DisplayObject>());
    });
    std::weak_ptr<Button> weakLeft = scene.left;
    // Leaves the panel as the button's only remaining owner in the test, so removing it in the
    // press listener destroys it. The weak pointer is taken first to observe that.
    scene.left.reset();
    stage->press({50, 50});
    EXPECT_TRUE(weakLeft.expired());
    stage->release({50, 50});
    // With its press target gone, the release still reaches the stage's listener, but it must not
    // turn into a tap.
    EXPECT_EQ(stageReleases, 1);
    EXPECT_EQ(taps, 0);
}

TEST_F(StageTest, ButtonShowsDownStateWhileHeldOverIt) {
    TapScene scene(*stage);
    stage->press({50, 50});
    EXPECT_TRUE(scene.left->pressed());
    // With the pointer still held, moving onto the right button lets the left one up, and moving
    // back presses it again without a new press.
    stage->move({150, 50});
    EXPECT_FALSE(scene.left->pressed());
    stage->move({50, 50});
    EXPECT_TRUE(scene.left->pressed());
    stage->release({50, 50});
    EXPECT_FALSE(scene.left->pressed());
}

} // namespace
} // namespace brisalm
