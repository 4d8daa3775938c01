// The list holders of the packaged app: the long letter lists and the texts of pages 12 and 22.
#include "scroll/ListHolder.h"

#include "scroll/IOSScrollArea.h"
#include "shell/ShellFixture.h"

namespace brisalm::scroll {
namespace {

using State = IOSScrollArea::State;

struct PackagedLists : shell::test::ShellTest {
    std::shared_ptr<IOSScrollArea> area() {
        return std::dynamic_pointer_cast<IOSScrollArea>(driver.find("scrollArea"));
    }
    std::shared_ptr<DisplayObject> content() { return driver.find("listHolder.vertical"); }

    void onLetterPage(const std::string& label) {
        toMainScreen();
        tap("abc");
        tap(label + "_btn");
    }
    // Drags the list up by `by` in `steps` frame ticks from the window's middle, and lets go.
    void dragUp(double by, int steps) {
        const Bounds window = area()->getBounds(nullptr);
        const Point from{window.left + window.width / 2, window.top + window.height / 2};
        driver.press(from);
        for (int step = 1; step <= steps; ++step) {
            driver.move({from.x, from.y - by * step / steps});
            driver.tick();
        }
        driver.release({from.x, from.y - by});
    }
};

TEST_F(PackagedLists, EveryHolderScrollsContentLongerThanItsWindow) {
    for (const char* letter : {"alef", "meem"}) {
        onLetterPage(letter);
        ASSERT_TRUE(area()) << letter;
        EXPECT_GT(content()->height(), area()->height()) << letter;
        const double start = content()->y();
        dragUp(200, 4);
        EXPECT_LT(content()->y(), start - 100) << letter;
        EXPECT_EQ(area()->state(), State::Gliding) << letter;
        EXPECT_GT(driver.find("thumbV")->alpha(), 0) << letter;
        driver.advance(3000);
        EXPECT_EQ(area()->state(), State::Idle) << letter;
        EXPECT_GE(content()->y(), area()->zero().y - (content()->height() - area()->height())) << letter;
        tap("home");
    }
}

TEST_F(PackagedLists, PageTwelvesTextStartsAgainOnEachShowing) {
    toMainScreen();
    openPage(12);
    tap("ti.txt");
    ASSERT_TRUE(area());
    const double start = content()->y();
    EXPECT_GT(content()->height(), area()->height());
    dragUp(300, 6);
    driver.advance(3000);
    ASSERT_LT(content()->y(), start - 200);
    tap("ti.image");
    EXPECT_EQ(area(), nullptr) << "the holder goes with the text view";
    tap("ti.txt");
    EXPECT_EQ(content()->y(), start);
    EXPECT_EQ(driver.find("thumbV")->alpha(), 0);
}

TEST_F(PackagedLists, APressOnAnEntryStartsTheDragAndTheHoldCheck) {
    onLetterPage("alef");
    const Point entry = app::HeadlessDriver::centreOf(*driver.find("cb2"));
    driver.press(entry);
    EXPECT_EQ(area()->state(), State::Dragging);
    // The press went to cb2 first: its entry's check plays from frame 2.
    auto entryCheck = std::dynamic_pointer_cast<Clip>(driver.find("cb2")->parent()->childByName("check"));
    ASSERT_TRUE(entryCheck);
    EXPECT_EQ(entryCheck->currentFrame(), 2);
    EXPECT_TRUE(entryCheck->playing());

    // A slow drag of five ticks carries cb2 along with the finger and opens nothing.
    for (int step = 1; step <= 5; ++step) {
        driver.move({entry.x, entry.y - 8.0 * step});
        driver.tick();
    }
    const Point under{entry.x, entry.y - 40};
    EXPECT_EQ(driver.stage().targetAt(under), driver.find("cb2")) << "the entry moved with the list";
    driver.release(under);
    EXPECT_EQ(frame(), letterFrame("alef"));
    EXPECT_EQ(area()->state(), State::Gliding);

    driver.tick(); // the hold check attaches the tap again; the list coasts on
    ASSERT_EQ(area()->state(), State::Gliding);
    tap("cb2"); // a quick tap while the list coasts stops it and opens the page
    EXPECT_EQ(frame(), letterFrame("cb2"));
}

} // namespace
} // namespace brisalm::scroll
