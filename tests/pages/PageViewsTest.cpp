/*
 * Drives the application by taps on named clips and checks which pane the page holder "cb1_m"
 * contains and on which frame the holder and the toggle "ti" stand. Frame 1 of both belongs to the
 * picture and frame 2 to the text. The two frames are separate state, so some tests pin down the
 * steps after which they disagree and the tap that brings them level again. The last test has no
 * fixture: it starts its own driver on a copy of the package with one picture deleted.
 */
#include "pages/Pane.h"
#include "shell/ShellFixture.h"

#include <filesystem>

namespace brisalm::pages {
namespace {

using shell::test::ShellTest;

struct PageViews : ShellTest {
    // Looked up again on each call, because a step to another page brings a new holder and a kept
    // pointer would still show the old page.
    std::shared_ptr<Clip> holder() { return clip("cb1_m"); }
    int holderFrame() { return holder()->currentFrame(); }
    int toggleFrame() { return clip("ti")->currentFrame(); }
    std::shared_ptr<ImagePane> imagePane() { return firstOf<ImagePane>(holder()); }
    std::shared_ptr<TextPane> textPane() { return firstOf<TextPane>(holder()); }
    // Looks at direct children only and returns the first of type T, or null if there is none. The
    // parent must not be null. It is static so that the last test, which has no fixture object,
    // can use it too.
    template <class T> static std::shared_ptr<T> firstOf(const std::shared_ptr<Clip>& parent) {
        for (const auto& child : parent->children()) {
            if (auto typed = std::dynamic_pointer_cast<T>(child)) {
                return typed;
            }
        }
        return nullptr;
    }
    // Goes back to the main screen first, so a test may call it again from another page. Page n
    // stands on root frame 35 + n: page 10 on 45, page 100 on 135.
    void onPage(int n) {
        toMainScreen();
        tap("abc");
        tap("alef_btn");
        openPage(n);
    }
};

TEST_F(PageViews, PageOpensOnItsPictureAndTheToggleSwitchesViews) {
    onPage(1);
    EXPECT_EQ(holderFrame(), 1);
    EXPECT_EQ(toggleFrame(), 1);
    ASSERT_NE(imagePane(), nullptr);
    EXPECT_EQ(imagePane()->url(), "images/image_001.anim");
    EXPECT_EQ(textPane(), nullptr); // the text file is not requested before the text view opens
    tap("ti.txt");
    EXPECT_EQ(holderFrame(), 2);
    EXPECT_EQ(toggleFrame(), 2);
    ASSERT_NE(textPane(), nullptr);
    EXPECT_EQ(textPane()->url2(), "text/text_001.anim");
    tap("ti.image");
    EXPECT_EQ(holderFrame(), 1);
    EXPECT_EQ(toggleFrame(), 1);
}

TEST_F(PageViews, EveryPaneInstanceLoadsItsFileOnce) {
    onPage(52);
    // Holding the old pane keeps its address from being reused, so the inequality below proves
    // that a different pane was made.
    auto firstPicture = imagePane();
    tap("ti.txt");
    auto firstText = textPane();
    tap("ti.image");
    tap("ti.txt");
    EXPECT_NE(textPane(), firstText); // a new pane, a new read
    EXPECT_EQ(textPane()->url2(), "text/text_052.anim");
    EXPECT_EQ(textPane()->myLoader2()->requestCount(), 1);
    // Leaving page 52 and coming back gives it a new holder, and with it a new picture pane.
    tap("nextIt");
    tap("previousIt");
    EXPECT_NE(imagePane(), firstPicture);
    EXPECT_EQ(imagePane()->url(), "images/image_052.anim");
    EXPECT_EQ(imagePane()->myLoader()->requestCount(), 1);
    // The file's content arrives after the request, so ticks must run before it can be checked.
    driver.tick(2);
    EXPECT_NE(imagePane()->myLoader()->content(), nullptr);
}

TEST_F(PageViews, StepsResetTheToggleAndBackDoesNot) {
    onPage(10);
    tap("ti.txt");
    tap("nextIt");
    EXPECT_EQ(frame(), 46);
    EXPECT_EQ(holderFrame(), 1);
    EXPECT_EQ(toggleFrame(), 1);
    tap("ti.txt");
    tap("backk"); // back to page 10: its new holder shows the picture, the toggle stays
    EXPECT_EQ(frame(), 45);
    EXPECT_EQ(holderFrame(), 1);
    EXPECT_EQ(toggleFrame(), 2);
    tap("ti.image"); // the page already shows its picture; only the toggle moves
    EXPECT_EQ(holderFrame(), 1);
    EXPECT_EQ(toggleFrame(), 1);
    // With holder and toggle level again, one tap moves both.
    tap("ti.txt");
    EXPECT_EQ(holderFrame(), 2);
}

TEST_F(PageViews, NextOnPageHundredInTheTextView) {
    onPage(100);
    tap("ti.txt");
    tap("nextIt");
    EXPECT_EQ(frame(), 135);
    EXPECT_EQ(holderFrame(), 2); // no frame follows: the page keeps its text
    EXPECT_EQ(toggleFrame(), 1);
    // The holder is already on frame 2, so this tap only brings the toggle level with it.
    tap("ti.txt");
    EXPECT_EQ(holderFrame(), 2);
    EXPECT_EQ(toggleFrame(), 2);
}

TEST_F(PageViews, PagesTwelveAndTwentyTwoShowAListHolderAndRequestNoText) {
    for (int n : {12, 22}) {
        onPage(n);
        tap("ti.txt");
        EXPECT_EQ(textPane(), nullptr) << n;
        EXPECT_NE(driver.find("cb1_m.vertical"), nullptr) << n;
        tap("home");
    }
}

TEST(PageWithoutPictureFile, ShowsAnEmptyPictureAndTheRestWorks) {
    namespace fs = std::filesystem;
    // The picture is deleted from a copy, which leaves the real package whole. Clearing the folder
    // first matters because a failed ASSERT skips the cleanup at the end, and fs::copy reports an
    // error when a target file already exists.
    fs::path copy = fs::path(::testing::TempDir()) / "package-without-picture";
    fs::remove_all(copy);
    fs::copy(BRISALM_PACKAGE_DIR, copy, fs::copy_options::recursive);
    fs::remove(copy / "images" / "image_005.anim");
    app::HeadlessDriver driver({copy, ""});
    ASSERT_TRUE(driver.start());
    driver.tick(shell::test::kIntroTicks);
    driver.root()->gotoAndStop("cb5");
    driver.tick(2);
    auto holder = std::dynamic_pointer_cast<Clip>(driver.find("cb1_m"));
    auto pane = PageViews::firstOf<ImagePane>(holder);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->myLoader()->content(), nullptr);
    ASSERT_TRUE(driver.tapNamed("ti.txt"));
    driver.tick(2);
    // The holder found earlier still serves here, since the toggle changes its frame without
    // leaving the page.
    auto text = PageViews::firstOf<TextPane>(holder);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->myLoader2()->content(), nullptr);
    ASSERT_TRUE(driver.tapNamed("nextIt"));
    // Page 6 is on frame 35 + 6 = 41, so stepping still works.
    EXPECT_EQ(driver.root()->currentFrame(), 41);
    fs::remove_all(copy);
}

} // namespace
} // namespace brisalm::pages
