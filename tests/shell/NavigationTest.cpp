/*
 * Drives the app by taps and ticks and compares the root clip's frame, the back history and the
 * number of stop-all-sound calls with expected values. Each test gets an app of its own and first
 * runs the intro out with toMainScreen, which leaves frame 2 and the history {2}. The steps of a
 * test build on one another, so reordering them changes the expected numbers. Page n is frame 35 +
 * n, while letter frames are looked up by label.
 */
#include "ShellFixture.h"

namespace brisalm::shell::test {
namespace {

TEST_F(ShellTest, IntroPlaysOnceAndOnlyItsEndReachesTheMainScreen) {
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(driver.backHistory(), std::nullopt);
    // A tap during the intro must not skip it: 92 of the 93 ticks still leave frame 1 shown, and
    // one more moves on to frame 2.
    driver.tap({240, 400});
    driver.tick(kIntroTicks - 1);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(driver.application().storagePermissionRequestCount(), 0u);
    driver.tick();
    EXPECT_EQ(frame(), 2);
    EXPECT_EQ(driver.root()->currentLabel(), "main");
    EXPECT_EQ(back(), std::vector<int>{2});
    EXPECT_EQ(driver.find("intro"), nullptr);
}

TEST_F(ShellTest, WorkedExampleRowByRow) {
    toMainScreen();
    const int L = letterFrame("alef");
    struct Row {
        const char* step;
        int frame;
        std::vector<int> back;
    };
    // Going forward appends the frame entered; back drops the last entry and shows the one before
    // it, so {2, 3, L, 38, 37} becomes {2, 3, L, 38} with frame 38 shown. previousIt counts as a
    // forward step: it appends 37 and keeps 38. The last row repeats back at {2}, which must stay
    // as it is.
    const std::vector<Row> rows = {
        {"abc", 3, {2, 3}},
        {"alef_btn", L, {2, 3, L}},
        {"cb3", 38, {2, 3, L, 38}},
        {"nextIt", 39, {2, 3, L, 38, 39}},
        {"nextIt", 40, {2, 3, L, 38, 39, 40}},
        {"backk", 39, {2, 3, L, 38, 39}},
        {"backk", 38, {2, 3, L, 38}},
        {"previousIt", 37, {2, 3, L, 38, 37}},
        {"backk", 38, {2, 3, L, 38}},
        {"backk", L, {2, 3, L}},
        {"backk", 3, {2, 3}},
        {"backk", 2, {2}},
        {"backk", 2, {2}},
    };
    for (const auto& row : rows) {
        if (std::string(row.step) == "cb3") {
            openPage(3);
        } else {
            tap(row.step);
        }
        EXPECT_EQ(frame(), row.frame) << row.step;
        EXPECT_EQ(back(), row.back) << row.step;
    }
}

TEST_F(ShellTest, DetourThroughTheAboutScreen) {
    toMainScreen();
    tap("abc");
    tap("alef_btn");
    openPage(3);
    const int A = letterFrame("AboutUs");
    tap("menuButton");
    tap("Cmenu.aboutUs");
    EXPECT_EQ(frame(), A);
    EXPECT_EQ(clip("Cmenu")->currentFrame(), 1);
    EXPECT_EQ(back(), (std::vector<int>{2, 3, letterFrame("alef"), 38, A}));
    tap("backk");
    EXPECT_EQ(frame(), 38);
    EXPECT_EQ(back(), (std::vector<int>{2, 3, letterFrame("alef"), 38}));
    tap("home");
    EXPECT_EQ(frame(), 2);
    EXPECT_EQ(back(), std::vector<int>{2});
}

TEST_F(ShellTest, PreviousFromPageOneLandsOnAPlainFrameAndBackLeavesIt) {
    toMainScreen();
    tap("abc");
    tap("alef_btn");
    openPage(1);
    // Frame 35 lies just before page 1 (frame 36) and is no page, so neither the stop count nor
    // the history changes. The last entry is still 36, and back therefore goes to L, not to page
    // 1.
    auto stopsBefore = stopAlls();
    tap("previousIt");
    EXPECT_EQ(frame(), 35);
    EXPECT_EQ(stopAlls(), stopsBefore);
    const int L = letterFrame("alef");
    EXPECT_EQ(back(), (std::vector<int>{2, 3, L, 36}));
    tap("backk");
    EXPECT_EQ(frame(), L);
    EXPECT_EQ(back(), (std::vector<int>{2, 3, L}));
}

TEST_F(ShellTest, BackWhoseTargetIsTheFrameShown) {
    toMainScreen();
    tap("abc");
    tap("alef_btn");
    openPage(1);
    driver.root()->prevFrame(); // frame 35, as previous from page 1 leaves it
    driver.root()->nextFrame(); // page 1 again: pushed a second time
    const int L = letterFrame("alef");
    // With 36 twice at the end, the target of back is the frame already shown. The frame stays 36
    // and both entries go, where back otherwise removes one.
    ASSERT_EQ(back(), (std::vector<int>{2, 3, L, 36, 36}));
    tap("backk");
    EXPECT_EQ(frame(), 36);
    EXPECT_EQ(back(), (std::vector<int>{2, 3, L}));
}

TEST_F(ShellTest, NextOnPageHundredStaysAndResetsTheToggle) {
    toMainScreen();
    openPage(100);
    // Set by hand to frame 2 so that the reset to 1 can be seen.
    clip("ti")->gotoAndStop(2);
    auto history = back();
    tap("nextIt");
    EXPECT_EQ(frame(), 135);
    EXPECT_EQ(clip("ti")->currentFrame(), 1);
    EXPECT_EQ(back(), history);
}

TEST_F(ShellTest, EveryMainScreenEntryResetsTheHistoryWithoutDoublingHandlers) {
    toMainScreen();
    // Ten returns to the main screen, five by back and five by home. If each entry added its
    // handlers again, the single tap on abc below would push frame 3 or ask for the permission
    // more than once.
    for (int i = 0; i < 5; ++i) {
        tap("abc");
        tap("backk");
        tap("abc");
        tap("home");
    }
    EXPECT_EQ(back(), std::vector<int>{2});
    auto permissions = driver.application().storagePermissionRequestCount();
    tap("abc");
    EXPECT_EQ(back(), (std::vector<int>{2, 3}));
    EXPECT_EQ(driver.application().storagePermissionRequestCount(), permissions + 1);
    tap("baa_btn");
    EXPECT_EQ(back(), (std::vector<int>{2, 3, letterFrame("baa")}));
    driver.key(Key::Back);
    EXPECT_FALSE(driver.application().exited());
    EXPECT_EQ(clip("messageExit")->currentFrame(), 2);
}

TEST_F(ShellTest, SoundStopsAtExactlyTheListedPoints) {
    toMainScreen();
    struct Step {
        const char* tap;
        int stops; // stop-all-sound calls this step makes
    };
    const std::vector<Step> route = {
        {"home", 1},
        {"abc", 1},
        {"alef_btn", 0},
        {"backk", 1},
        {"alef_btn", 0},
        {"menuButton", 0},
        {"Cmenu.aboutUs", 1},
        {"menuButton", 0},
        {"Cmenu.contactUs", 1},
        {"exitApp", 0},
        {"messageExit.noExit", 0},
        {"backk", 2}, // back itself, then the About screen it enters
    };
    for (const auto& step : route) {
        auto before = stopAlls();
        tap(step.tap);
        EXPECT_EQ(stopAlls() - before, static_cast<std::size_t>(step.stops)) << step.tap;
    }
    // Three page entries, 7, 8 and 7 again, make the 3 stops.
    auto before = stopAlls();
    openPage(7);   // a character page's action
    tap("nextIt"); // no stop of its own; the page entered stops once
    tap("previousIt");
    EXPECT_EQ(stopAlls() - before, 3u);
}

} // namespace
} // namespace brisalm::shell::test
