// The sign popup of the packaged app, played through the entries' sign buttons.
#include "index/SignClip.h"

#include "shell/ShellFixture.h"

namespace brisalm::index {
namespace {

// Taps sign buttons on the letter pages and counts ticks until the popup returns to its frame 1.
// The popup shows the sign of character n on frame n + 1, so cv39 moves it to frame 40.
// onLetterPage comes before signOf, because it walks from the main screen through the letter
// screen to the page with the buttons. Timing is pinned from both sides: the popup is still open
// one tick early and closed on the next.
struct SignPopup : shell::test::ShellTest {
    int popupFrame() { return clip("characterSign")->currentFrame(); }
    void onLetterPage(const std::string& label) {
        toMainScreen();
        tap("abc");
        tap(label + "_btn");
    }
    void signOf(int n) { tap("cv" + std::to_string(n)); }
};

// The ticks are one fewer than the clip's end frame, because a new clip already stands on frame 1:
// 61 ticks bring it to frame 62.
struct EndFrame {
    const char* letter;
    int character;
    int ticks; // from the tap to the popup's return to frame 1
};

struct SignEnd : SignPopup, ::testing::WithParamInterface<EndFrame> {};

TEST_P(SignEnd, ClosesThePopupAtItsEndFrame) {
    const EndFrame& c = GetParam();
    onLetterPage(c.letter);
    signOf(c.character);
    EXPECT_EQ(popupFrame(), c.character + 1);
    EXPECT_EQ(frame(), letterFrame(c.letter)) << "the root stays";
    auto sign = std::dynamic_pointer_cast<SignClip>(clip("characterSign")->childAt(0));
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->endFrame(), c.ticks + 1);
    // For cv39 these are 60 ticks, with the popup still on frame 40; the single tick after them
    // closes it.
    driver.tick(c.ticks - 1);
    EXPECT_EQ(popupFrame(), c.character + 1);
    driver.tick();
    EXPECT_EQ(popupFrame(), 1);
    EXPECT_EQ(clip("characterSign")->numChildren(), 0u) << "frame 1 shows no sign clip";
}

// The last argument names each case after its character, as in cv39, so a character may appear
// only once among the values.
INSTANTIATE_TEST_SUITE_P(Signs, SignEnd,
                         ::testing::Values(EndFrame{"zeen", 39, 61}, EndFrame{"alef", 3, 144},
                                           EndFrame{"yaa", 100, 74}),
                         [](const auto& info) { return "cv" + std::to_string(info.param.character); });

TEST_F(SignPopup, ASecondTapOnTheSameSignLeavesItsTimingUnchanged) {
    onLetterPage("zeen");
    signOf(39);
    driver.tick(30);
    signOf(39);
    // 60 ticks since the first tap. Had the second tap restarted the clip, the popup would stay
    // open until tick 91.
    driver.tick(30);
    EXPECT_EQ(popupFrame(), 40);
    driver.tick();
    EXPECT_EQ(popupFrame(), 1) << "61 ticks after the first tap";
}

TEST_F(SignPopup, AnotherSignDropsTheFirstWithoutItsEndAction) {
    onLetterPage("zeen");
    signOf(39);
    driver.tick(50);
    driver.root()->gotoAndStop("alef"); // both pages show the popup: it keeps its sign
    EXPECT_EQ(popupFrame(), 40);
    signOf(2);
    // 70 ticks after the tap on cv39, whose clip would have closed the popup at 61.
    driver.tick(20); // past the time cv39's clip would have closed the popup
    EXPECT_EQ(popupFrame(), 3);
    // Brings the count for cv2 to 120, one short of its close.
    driver.tick(100);
    EXPECT_EQ(popupFrame(), 3);
    driver.tick();
    EXPECT_EQ(popupFrame(), 1) << "121 ticks after the tap on cv2";
}

TEST_F(SignPopup, ASignWithoutAnEndFrameLoopsUntilAnotherSignButton) {
    onLetterPage("alef");
    signOf(1);
    auto sign = clip("characterSign")->childAt(0);
    auto loop = std::dynamic_pointer_cast<Clip>(sign);
    ASSERT_TRUE(loop);
    // The sign is a plain Clip here, so it has no end frame at which to close the popup.
    EXPECT_FALSE(std::dynamic_pointer_cast<SignClip>(sign));
    bool wrapped = false;
    // Three lengths of the loop give it ample time to come round to frame 1.
    for (int tick = 0; tick < 3 * loop->totalFrames(); ++tick) {
        driver.tick();
        wrapped = wrapped || loop->currentFrame() == 1;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(popupFrame(), 2);
    EXPECT_EQ(clip("characterSign")->childAt(0), sign) << "the same clip plays on";
    signOf(4);
    EXPECT_EQ(popupFrame(), 5);
}

TEST_F(SignPopup, TheLetterScreensWavingHandMovesOnlyItsOwnClip) {
    toMainScreen();
    tap("abc");
    auto hand = std::dynamic_pointer_cast<SignClip>(driver.find("greetingSign"));
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->endFrame(), 128);
    // The hand sits inside another clip, so an action on its parent leaves the root's frame alone.
    EXPECT_NE(hand->parent(), driver.root());
    // Well past the end frame of 128.
    driver.tick(300);
    EXPECT_EQ(frame(), letterFrame("abc"));
    EXPECT_EQ(driver.find("greetingSign"), hand) << "still the same clip, playing on";
}

} // namespace
} // namespace brisalm::index
