/*
 * Puts panes on a bare stage, without the application around them, and checks the paths they
 * build, how they load and what the loaded clips do to their parents. A load is asynchronous:
 * place() only starts it, scheduler.runDue() delivers the content, and stage ticks then move the
 * frames.
 */
#include "pages/Pane.h"

#include "app/ClassBindings.h"
#include "runtime/stage/Stage.h"

#include <gtest/gtest.h>

namespace brisalm::pages {
namespace {

struct PaneTest : ::testing::Test {
    // Must stay above the stage: members are initialised in this order and the stage is created
    // from the scheduler.
    Scheduler scheduler;
    std::shared_ptr<Stage> stage = Stage::create(scheduler);

    void SetUp() override {
        stage->setPackageFolder(BRISALM_TEST_DATA "/pages/package");
        stage->setRegistry(app::makeClassRegistry());
    }
    // The pane is on the stage before it starts. It comes back with its load still pending, so run
    // the scheduler before looking at the content.
    template <class P> std::shared_ptr<P> place(int n) {
        auto pane = P::create(n);
        stage->add(pane);
        pane->start();
        return pane;
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            stage->tick();
        }
    }
    // Gives null both when nothing was loaded and when the content is not a Clip. A test for an
    // empty pane therefore asks the loader directly.
    static std::shared_ptr<Clip> content(const std::shared_ptr<Loader>& loader) {
        return std::dynamic_pointer_cast<Clip>(loader->content());
    }
};

TEST_F(PaneTest, PathsUseThreeDigitStems) {
    EXPECT_EQ(place<ImagePane>(1)->url(), "images/image_001.anim");
    EXPECT_EQ(place<ImagePane>(52)->url(), "images/image_052.anim");
    EXPECT_EQ(place<ImagePane>(100)->url(), "images/image_100.anim");
    EXPECT_EQ(place<TextPane>(1)->url2(), "text/text_001.anim");
    EXPECT_EQ(place<TextPane>(52)->url2(), "text/text_052.anim");
    EXPECT_EQ(place<TextPane>(100)->url2(), "text/text_100.anim");
}

TEST_F(PaneTest, LoadsOncePerInstanceAndShowsTheFileLater) {
    auto first = place<TextPane>(52);
    auto second = place<TextPane>(52);
    EXPECT_EQ(first->myLoader2()->content(), nullptr);
    // The loader is in place as the last child even while it has no content.
    EXPECT_EQ(first->childAt(first->numChildren() - 1), first->myLoader2());
    scheduler.runDue();
    ASSERT_NE(content(first->myLoader2()), nullptr);
    ASSERT_NE(content(second->myLoader2()), nullptr);
    EXPECT_NE(content(first->myLoader2()), content(second->myLoader2())); // each read its own file
    EXPECT_EQ(first->myLoader2()->requestCount(), 1);
    stage->tick();
    EXPECT_EQ(first->myLoader2()->requestCount(), 1);
}

TEST_F(PaneTest, MissingOrDamagedFileLeavesThePaneEmpty) {
    auto missing = place<ImagePane>(7);
    auto damaged = place<ImagePane>(52);
    scheduler.runDue();
    EXPECT_EQ(missing->myLoader()->content(), nullptr);
    EXPECT_EQ(damaged->myLoader()->content(), nullptr);
    // An empty pane must also get through a frame.
    stage->tick();
}

TEST_F(PaneTest, PictureClipsMoveTheirParents) {
    auto pane = place<ImagePane>(1);
    scheduler.runDue();
    auto picture = content(pane->myLoader());
    ASSERT_NE(picture, nullptr);
    auto inner = picture->child<Clip>("inner");
    // Kept for comparison: the same object later shows that the reset did not rebuild the inner
    // clip's children.
    auto innerDot = inner->childByName("dot");
    auto stepper = picture->child<Clip>("stepper");

    // From frame 1, nine ticks lead to frame 10.
    ticks(9); // the reset clips reach their frame 10
    EXPECT_EQ(picture->currentFrame(), 1);
    EXPECT_FALSE(picture->playing());
    // The inner clip had wrapped to its frame 1 already: the reset only stopped it.
    EXPECT_EQ(inner->currentFrame(), 1);
    EXPECT_FALSE(inner->playing());
    EXPECT_EQ(inner->childByName("dot"), innerDot);

    EXPECT_TRUE(stepper->playing()); // the root's reset kept it
    // Now 9 + 110 = 119 ticks have run since frame 1, which makes frame 120.
    ticks(110);                      // the advance clip reaches its frame 120
    EXPECT_FALSE(stepper->playing());
    int stoppedAt = stepper->currentFrame();
    ticks(125); // and again, one cycle later
    // The second pass moves the stepper on by one frame, with 3 as the upper bound: stopped at 2
    // it must be at 3, stopped at 3 it stays there.
    EXPECT_EQ(stepper->currentFrame(), std::min(stoppedAt + 1, 3));
}

} // namespace
} // namespace brisalm::pages
