/*
 * Drives clips through hand-built timelines and checks which children exist, which frame is shown
 * and which frame actions ran. The fixture holds one scheduler and one stage; a test fills a
 * timeline, puts a clip on the stage and starts it, then moves it by direct calls or by ticking
 * the stage. Frame actions are lambdas that write to the test's own variables, so the order and
 * number of frame entries can be read afterwards. The last two tests let frame actions start
 * further moves and count the refusals printed to standard error.
 */
#include "runtime/display/Clip.h"

#include "runtime/stage/Stage.h"
#include "support/Scenes.h"

#include <gtest/gtest.h>
#include <sstream>

namespace brisalm {
namespace {

using test::makesClip;
using test::makesRect;
using test::placement;

struct ClipTest : ::testing::Test {
    // Declared before the stage, which is created with it: members are built in this order and
    // destroyed in reverse.
    Scheduler scheduler;
    std::shared_ptr<Stage> stage = Stage::create(scheduler);

    // The clip is on the stage before it starts. When this returns, frame 1 has been entered and
    // its actions have run, which is why the entry lists below begin with 1.
    std::shared_ptr<Clip> startOnStage(std::shared_ptr<const Timeline> timeline) {
        auto clip = Clip::create(std::move(timeline));
        stage->add(clip);
        clip->start();
        return clip;
    }
};

// Frames 1-4: "keep" spans all, "early" 1-2, "late" 3-4; frame actions count entries.
struct SpanScene {
    std::shared_ptr<Timeline> timeline = test::timeline(4);
    std::vector<int> entered;
    // The actions capture `this`, so a scene must not be copied or moved, and it must outlive
    // every frame entry of the clips made from its timeline.
    SpanScene() {
        timeline->placements = {placement(makesRect(), "keep", 1, 1, 4),
                                placement(makesRect(), "early", 2, 1, 2),
                                placement(makesRect(), "late", 3, 3, 4)};
        for (int f = 1; f <= 4; ++f) {
            timeline->actions[f].push_back([this, f](Clip&) { entered.push_back(f); });
        }
    }
};

// A goto enters its target alone: going from 1 to 3 does not run frame 2's action, so the entries
// are 1, 3, 2. Children are compared by pointer, since a child made anew under the same name would
// otherwise look like a kept one.
TEST_F(ClipTest, GotoKeepsDropsAndMakesChildrenBySpan) {
    SpanScene scene;
    auto clip = startOnStage(scene.timeline);
    auto keep = clip->childByName("keep");
    auto early = clip->childByName("early");
    ASSERT_TRUE(keep && early);
    EXPECT_EQ(clip->childByName("late"), nullptr);

    clip->gotoAndStop(3);
    EXPECT_EQ(clip->childByName("keep"), keep);
    EXPECT_EQ(clip->childByName("early"), nullptr);
    // The test's own pointer keeps the dropped child alive, so its cleared parent can still be
    // read.
    EXPECT_EQ(early->parent(), nullptr);
    ASSERT_NE(clip->childByName("late"), nullptr);

    clip->gotoAndStop(2);
    EXPECT_EQ(clip->childByName("keep"), keep);
    auto earlyAgain = clip->childByName("early");
    ASSERT_NE(earlyAgain, nullptr);
    EXPECT_NE(earlyAgain, early); // every entry into a span brings a new object
    EXPECT_EQ(clip->childByName("late"), nullptr);
    EXPECT_EQ(scene.entered, (std::vector<int>{1, 3, 2}));
}

// Wrapping from 4 to 1 is a frame entry like the others: "early" (1-2) is made again, "late" (3-4)
// goes, and "keep" (1-4) stays the same object because its span holds both frames.
TEST_F(ClipTest, PlayReconcilesSpansOnEachTick) {
    SpanScene scene;
    auto clip = startOnStage(scene.timeline);
    auto keep = clip->childByName("keep");
    for (int i = 0; i < 4; ++i) {
        stage->tick();
    }
    EXPECT_EQ(clip->currentFrame(), 1); // 2, 3, 4, then wrapped to 1
    EXPECT_EQ(clip->childByName("keep"), keep);
    EXPECT_NE(clip->childByName("early"), nullptr);
    EXPECT_EQ(clip->childByName("late"), nullptr);
    EXPECT_EQ(scene.entered, (std::vector<int>{1, 2, 3, 4, 1}));
}

// The placements are listed out of depth order, and "back" already exists when the other two join
// at frame 2. The child order must therefore come from the depths 1, 5, 9 and not from the order
// of listing.
TEST_F(ClipTest, ChildrenKeepDepthOrder) {
    auto timeline = test::timeline(2);
    timeline->placements = {placement(makesRect(), "front", 9, 2, 2), placement(makesRect(), "back", 1, 1, 2),
                            placement(makesRect(), "middle", 5, 2, 2)};
    auto clip = startOnStage(timeline);
    clip->gotoAndStop(2);
    ASSERT_EQ(clip->numChildren(), 3u);
    EXPECT_EQ(clip->childAt(0)->name(), "back");
    EXPECT_EQ(clip->childAt(1)->name(), "middle");
    EXPECT_EQ(clip->childAt(2)->name(), "front");
}

// Moving to the frame already shown sets playing or stopped but is no entry: frame 2 is counted
// once for three gotos, and "early" is not replaced.
TEST_F(ClipTest, GotoTheFrameShownOnlyChangesPlayback) {
    SpanScene scene;
    auto clip = startOnStage(scene.timeline);
    clip->gotoAndStop(2);
    auto early = clip->childByName("early");
    clip->gotoAndPlay(2);
    EXPECT_TRUE(clip->playing());
    clip->gotoAndStop(2);
    EXPECT_FALSE(clip->playing());
    EXPECT_EQ(clip->childByName("early"), early);
    EXPECT_EQ(scene.entered, (std::vector<int>{1, 2}));
}

// Unlike a tick, which wraps a playing clip to frame 1, `nextFrame` at the last frame stays there
// and stops the clip. None of these calls re-enters a frame, so the list ends with the one entry
// of frame 4.
TEST_F(ClipTest, NextAtLastAndPrevAtFirstStayAndStop) {
    SpanScene scene;
    auto clip = startOnStage(scene.timeline);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->playing());
    clip->gotoAndPlay(4);
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->playing());
    clip->nextFrame();
    clip->gotoAndStop(99); // clamped to the last frame: the frame shown
    EXPECT_EQ(scene.entered, (std::vector<int>{1, 4}));
}

// "inner" lies at depth 1 and "after" at depth 2, yet inner's first action already finds its
// sibling. Actions have to wait until the frame's children are all in place; running each as its
// clip is made would leave `innerSawSibling` false.
TEST_F(ClipTest, FrameActionRunsAfterTheFramesChildrenExist) {
    auto inner = test::timeline(1);
    bool innerSawSibling = false;
    auto outer = test::timeline(2);
    inner->actions[1].push_back(
        [&](Clip& c) { innerSawSibling = c.parent()->childByName("after") != nullptr; });
    outer->placements = {placement(makesClip(inner), "inner", 1, 2, 2),
                         placement(makesRect(), "after", 2, 2, 2)};
    std::shared_ptr<DisplayObject> seen;
    outer->actions[2].push_back([&](Clip& c) { seen = c.childByName("inner"); });
    auto clip = startOnStage(outer);
    clip->gotoAndStop(2);
    EXPECT_NE(seen, nullptr);
    EXPECT_TRUE(innerSawSibling);
}

// Actions run from the deepest clip outwards, so a parent's action can rely on what its children's
// actions have set up.
TEST_F(ClipTest, ChildActionsRunBeforeTheParentsAndOncePerEntry) {
    std::vector<std::string> order;
    auto grandchild = test::timeline(1);
    grandchild->actions[1].push_back([&](Clip&) { order.push_back("grandchild"); });
    auto child = test::timeline(1);
    child->placements = {placement(makesClip(grandchild), "g", 1, 1, 1)};
    child->actions[1].push_back([&](Clip&) { order.push_back("child"); });
    auto parent = test::timeline(1);
    parent->placements = {placement(makesClip(child), "c", 1, 1, 1)};
    parent->actions[1].push_back([&](Clip&) { order.push_back("parent"); });
    auto clip = startOnStage(parent);
    for (int i = 0; i < 5; ++i) {
        stage->tick(); // single-frame clips play but never re-enter their frame
    }
    EXPECT_EQ(order, (std::vector<std::string>{"grandchild", "child", "parent"}));
}

TEST_F(ClipTest, ActionThatMovesItsParentAwayRunsToItsEndOnALiveClip) {
    // The child's frame 3 moves its parent to frame 1, where the child has no span.
    auto child = test::timeline(3);
    // Weak, so that the test does not itself keep the child alive and the check for expiry at the
    // end means something.
    std::weak_ptr<Clip> dropped;
    bool ranToEnd = false;
    child->actions[3].push_back([&](Clip& c) {
        dropped = c.self<Clip>();
        // This drops the clip whose action is running. It must live until the action returns, as
        // the lines after this one still use it, and be freed afterwards.
        std::dynamic_pointer_cast<Clip>(c.parent())->gotoAndStop(1);
        c.setX(5); // still a live object
        ranToEnd = c.parent() == nullptr;
    });
    auto parent = test::timeline(2);
    parent->placements = {placement(makesClip(child), "child", 1, 2, 2)};
    parent->actions[2].push_back([](Clip& c) { c.stop(); });
    auto clip = startOnStage(parent);
    clip->gotoAndStop(2);
    stage->tick();
    stage->tick(); // the child reaches frame 3
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->childByName("child"), nullptr);
    EXPECT_TRUE(dropped.expired());
}

TEST_F(ClipTest, ClipPlacedAgainStartsAtItsFrameOne) {
    auto child = test::timeline(5);
    auto parent = test::timeline(3);
    parent->placements = {placement(makesClip(child), "child", 1, 1, 2)};
    auto clip = startOnStage(parent);
    // Holds the parent on frame 1 while the child plays on: two ticks take the child from frame 1
    // to 3.
    clip->stop();
    stage->tick();
    stage->tick();
    auto first = clip->child<Clip>("child");
    ASSERT_EQ(first->currentFrame(), 3);
    // Frame 3 lies outside the child's span 1-2, so the child is dropped here and a new one is
    // made on the way back.
    clip->gotoAndStop(3);
    clip->gotoAndStop(1);
    auto second = clip->child<Clip>("child");
    ASSERT_NE(second, first);
    EXPECT_EQ(second->currentFrame(), 1);
    EXPECT_TRUE(second->playing());
}

TEST_F(ClipTest, StoppedTimelineRestsAtFrameOne) {
    auto child = test::timeline(3);
    child->stopped = true;
    auto clip = startOnStage(child);
    stage->tick();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->playing());
}

TEST_F(ClipTest, AnimatedPlacementTweensKeptChild) {
    auto timeline = test::timeline(5);
    auto p = placement(makesRect(), "box", 1, 1, 5);
    // Each keyframe starts with its frame, x and y and ends with rotation and alpha. Frame 3 is (3
    // - 1) / (5 - 1) = half of the way, which gives x 20, y 40, rotation 45 and alpha 0.5.
    p.keyframes = {{1, 0, 0, 1, 1, 0, 1}, {5, 40, 80, 1, 1, 90, 0}};
    timeline->placements = {p};
    auto clip = startOnStage(timeline);
    clip->gotoAndStop(3);
    auto box = clip->childByName("box");
    EXPECT_DOUBLE_EQ(box->x(), 20);
    EXPECT_DOUBLE_EQ(box->y(), 40);
    EXPECT_DOUBLE_EQ(box->rotation(), 45);
    EXPECT_DOUBLE_EQ(box->alpha(), 0.5);
}

// An unknown label leaves the clip where it is. A label belongs to its own frame and does not
// carry on to later ones: frame 3 has none, though "main" stands on frame 2.
TEST_F(ClipTest, LabelsNameFrames) {
    auto timeline = test::timeline(3);
    timeline->labels = {{"main", 2}};
    auto clip = startOnStage(timeline);
    clip->gotoAndStop("main");
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->currentLabel(), "main");
    clip->gotoAndStop("nowhere");
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->currentLabel(), std::nullopt);
}

// How many lines standard error got while `run` ran, each checked to hold `says`.
template <class Run> int refusalLines(const std::string& says, Run run) {
    ::testing::internal::CaptureStderr();
    // Whatever else `run` writes to standard error is counted too, so it must print nothing but
    // the expected refusals.
    run();
    std::istringstream err(::testing::internal::GetCapturedStderr());
    int lines = 0;
    for (std::string line; std::getline(err, line); ++lines) {
        // A line without `says` fails the test but still counts, so the caller also sees the true
        // number of lines.
        EXPECT_NE(line.find(says), std::string::npos) << line;
    }
    return lines;
}

// Two frames that send the clip to each other would nest moves without end. The bound breaks the
// chain with one printed refusal, and the clip keeps the playback state of its last move: a
// stopped one stays quiet on later ticks, a playing one enters the next frame and runs into the
// bound again on each tick.
TEST_F(ClipTest, FramesThatMoveToEachOtherAreStoppedAtTheBoundAndTheTickGoesOn) {
    struct Case {
        Playback playback;
        int refusedPerTick;
    };
    for (auto [playback, refusedPerTick] : {Case{Playback::Stopped, 0}, Case{Playback::Playing, 1}}) {
        SCOPED_TRACE(playback == Playback::Playing ? "gotoAndPlay" : "gotoAndStop");
        auto move = [playback](int to) {
            return [playback, to](Clip& c) {
                playback == Playback::Playing ? c.gotoAndPlay(to) : c.gotoAndStop(to);
            };
        };
        auto looping = test::timeline(2);
        // An unnamed clip is reported by its symbol, so the expected message depends on this.
        looping->symbol = "Looping";
        looping->actions[1].push_back(move(2));
        looping->actions[2].push_back(move(1));
        // A bystander on the same stage: five ticks must take it from frame 1 to 6, whatever the
        // looping clip does.
        auto counter = startOnStage(test::timeline(100));
        std::shared_ptr<Clip> clip;
        EXPECT_EQ(refusalLines("a clip of symbol \"Looping\" not moved from frame 1 to frame 2",
                               [&] { clip = startOnStage(looping); }),
                  1);
        EXPECT_EQ(clip->currentFrame(), 1); // the 64th move entered frame 1
        EXPECT_EQ(refusalLines("not moved",
                               [&] {
                                   for (int i = 0; i < 5; ++i) {
                                       stage->tick();
                                   }
                               }),
                  5 * refusedPerTick);
        EXPECT_EQ(counter->currentFrame(), 6);
        // Both cases share the fixture's stage; a looping clip left on it would print refusals
        // into the next case's count.
        stage->removeAll();
    }
}

// Each frame's action asks for the next frame, so every move nests in the one before. From frame
// 1, 64 moves reach frame 65 and the 65th is refused.
TEST_F(ClipTest, NestedMovesAreMadeUpToTheBound) {
    auto chain = test::timeline(100);
    for (int f = 1; f <= 100; ++f) {
        chain->actions[f].push_back([](Clip& c) { c.nextFrame(); });
    }
    int refused = refusalLines(
        "clip \"chain\" not moved from frame 65 to frame 66: moves nested more than 64 deep", [&] {
            auto clip = Clip::create(chain);
            clip->setName("chain");
            stage->add(clip);
            clip->start();
            EXPECT_EQ(clip->currentFrame(), Clip::maxNestedMoves + 1);
            // This move reaches frame 66 and its action nests 34 more, up to frame 100, where
            // `nextFrame` stays put. That is under the bound, so the total remains one refusal.
            clip->nextFrame(); // a move of its own, not nested: made, and its frame's action nests again
            EXPECT_EQ(clip->currentFrame(), 100);
        });
    EXPECT_EQ(refused, 1);
}

} // namespace
} // namespace brisalm
