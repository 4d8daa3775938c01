#include "index/CharacterEntry.h"

#include "app/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace brisalm::index {
namespace {

// Three entries (1, 7, 100) two clips below a plain root, with the sign popup beside them.
struct EntryTest : ::testing::Test {
    app::HeadlessDriver driver{{BRISALM_TEST_DATA "/index", BRISALM_TEST_DATA "/index/entry-scene.json"}};
    void SetUp() override { ASSERT_TRUE(driver.start()) << driver.error(); }

    int rootFrame() const { return driver.root()->currentFrame(); }
    int popupFrame() { return std::dynamic_pointer_cast<Clip>(driver.find("characterSign"))->currentFrame(); }
    Point at(const std::string& name) { return app::HeadlessDriver::centreOf(*driver.find(name)); }
    std::shared_ptr<CharacterEntry> entry(int n) {
        return std::dynamic_pointer_cast<CharacterEntry>(driver.find("entry" + std::to_string(n)));
    }
    const Point away{240, 790};
};

TEST_F(EntryTest, MainButtonsOpenTheirPagesAndSignButtonsMoveThePopup) {
    driver.tap(at("cv1"));
    EXPECT_EQ(popupFrame(), 2);
    driver.tap(at("cv100"));
    EXPECT_EQ(popupFrame(), 101);
    EXPECT_EQ(rootFrame(), 1);
    driver.tap(at("cb100"));
    EXPECT_EQ(rootFrame(), 135);
}

TEST_F(EntryTest, FirstQuickTapOnANewEntryAlwaysOpens) {
    driver.tick(17); // `check` plays from its frame 1 from creation: any frame now
    driver.tap(at("cb1"));
    EXPECT_EQ(rootFrame(), 36);
}

// Press on cb7, hold for `ticks`, release on cb7 or away; then the tap opens the page or not.
TEST_F(EntryTest, HoldCheckByReleaseTick) {
    struct Case {
        int ticks;
        bool releaseOnButton;
        bool opens;
    };
    std::vector<Case> cases;
    for (int t = 0; t <= 12; ++t) {
        cases.push_back({t, true, t < 4}); // frame 6 is shown from the fourth tick on
        cases.push_back({t, false, false});
    }
    cases.push_back({30, true, true});  // one full cycle: `check` wrapped to frame 2
    cases.push_back({33, true, true});  // frame 5 of the second cycle
    cases.push_back({34, true, false}); // frame 6 of the second cycle
    for (const auto& c : cases) {
        driver.root()->gotoAndStop(1); // a fresh page with new entries
        driver.root()->gotoAndStop(2);
        driver.root()->gotoAndStop(1);
        Point button = at("cb7");
        driver.press(button);
        driver.tick(c.ticks);
        Point release = c.releaseOnButton ? button : away;
        driver.move(release);
        driver.release(release);
        EXPECT_EQ(rootFrame() == 42, c.opens) << c.ticks << " ticks, " << (c.releaseOnButton ? "on" : "off");
    }
}

TEST_F(EntryTest, AfterAReleaseAwayATapOpensOnlyWhenPressedBeforeFrameSix) {
    Point button = at("cb7");
    driver.press(button);
    driver.release(away); // `check` cycles on: frame 2 now
    driver.tick(4);       // frame 6: detached
    auto check = std::dynamic_pointer_cast<Clip>(driver.find("entry7.check"));
    ASSERT_EQ(check->currentFrame(), 6);
    EXPECT_FALSE(entry(7)->tapAttached());
    driver.tap(button); // pressed at frame 6: opens nothing
    EXPECT_EQ(rootFrame(), 1);
    EXPECT_EQ(check->currentFrame(), 1);
    driver.tick(1); // the watcher sees frame 1 and attaches the tap again
    driver.tap(button);
    EXPECT_EQ(rootFrame(), 42);
}

TEST_F(EntryTest, PressOnOneEntryReleasedOnAnotherOpensNeither) {
    driver.press(at("cb1"));
    driver.move(at("cb7"));
    driver.release(at("cb7"));
    EXPECT_EQ(rootFrame(), 1);
    auto check1 = std::dynamic_pointer_cast<Clip>(driver.find("entry1.check"));
    EXPECT_TRUE(check1->playing()); // the pressed entry's check cycles on
}

TEST_F(EntryTest, LongDragOnTheSignButtonStillMovesThePopup) {
    driver.press(at("cv7"));
    driver.tick(20);
    driver.release(at("cv7"));
    EXPECT_EQ(popupFrame(), 8);
}

} // namespace
} // namespace brisalm::index
