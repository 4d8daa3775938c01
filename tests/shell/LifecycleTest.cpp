#include "ShellFixture.h"

namespace brisalm::shell::test {
namespace {

TEST_F(ShellTest, BackKeyDuringTheIntroEndsTheApp) {
    driver.tick(10);
    driver.key(Key::Back);
    EXPECT_TRUE(driver.application().exited());
}

TEST_F(ShellTest, AfterTheMainScreenEveryKeyOpensTheDialogAndIsSwallowed) {
    toMainScreen();
    tap("abc");
    // The second Back arrives with the dialog already open and must neither close it nor end the
    // app.
    for (Key key : {Key::Back, Key::Menu, Key::Character, Key::Back}) {
        driver.key(key, U'x');
        EXPECT_FALSE(driver.application().exited());
        EXPECT_EQ(clip("messageExit")->currentFrame(), 2);
    }
    EXPECT_EQ(frame(), 3);
    tap("messageExit.closeApp");
    EXPECT_EQ(clip("messageExit")->currentFrame(), 1);
    EXPECT_FALSE(driver.application().exited());
}

TEST_F(ShellTest, ExitDialogButtons) {
    toMainScreen();
    for (const char* close : {"noExit", "closeApp", "CE"}) {
        tap("exitApp");
        ASSERT_EQ(clip("messageExit")->currentFrame(), 2);
        driver.key(Key::Menu); // already open: stays open
        // The backdrop is tapped at a point near the stage's corner, because its centre may lie
        // under the card.
        if (std::string(close) == "CE") {
            driver.tap({20, 780}); // the backdrop, outside the dialog's card
        } else {
            tap(std::string("messageExit.") + close);
        }
        EXPECT_EQ(clip("messageExit")->currentFrame(), 1) << close;
    }
    tap("exitApp");
    auto stops = stopAlls();
    tap("messageExit.yesExit");
    EXPECT_TRUE(driver.application().exited());
    EXPECT_EQ(stopAlls(), stops + 1);
}

TEST_F(ShellTest, EveryTapFromTheMainScreenOnRequestsStoragePermission) {
    const auto& app = driver.application();
    driver.tap({5, 795});
    driver.tick(20);
    driver.tap({5, 795});
    EXPECT_EQ(app.storagePermissionRequestCount(), 0u);
    toMainScreen();
    driver.tap({5, 795}); // empty space
    tap("abc");           // a control
    tap("backk");
    // Three taps since the main screen make three requests; the two during the intro add none.
    EXPECT_EQ(app.storagePermissionRequestCount(), 3u);
    EXPECT_EQ(app.lastStoragePermissionRequest(), "/data/data/brisalm/files/somefile.txt");
}

// An app that is active when the main screen first sets up, as the window host's is at launch,
// asks for keep-awake then; after that, every activation asks again, and nothing clears it.
TEST_F(ShellTest, KeepAwakeFromTheFirstMainScreenEntryWhenAlreadyActive) {
    driver.activate();
    EXPECT_EQ(driver.application().idleMode(), IdleMode::Normal) << "no handler during the intro";
    toMainScreen();
    EXPECT_EQ(driver.application().idleMode(), IdleMode::KeepAwake);
    EXPECT_EQ(driver.application().keepAwakeRequests(), 1);
    driver.deactivate();
    EXPECT_EQ(driver.application().idleMode(), IdleMode::KeepAwake);
    driver.activate();
    EXPECT_EQ(driver.application().keepAwakeRequests(), 2);
    driver.deactivate();
    tap("abc");
    tap("home"); // the set-up runs again while inactive: no request; the registration is still one
    EXPECT_EQ(driver.application().keepAwakeRequests(), 2);
    driver.activate();
    EXPECT_EQ(driver.application().keepAwakeRequests(), 3);
}

// Launched in the background: nothing until the app first becomes active.
TEST_F(ShellTest, KeepAwakeOnTheFirstActivationWhenTheMainScreenSetsUpInactive) {
    toMainScreen();
    EXPECT_EQ(driver.application().idleMode(), IdleMode::Normal);
    driver.activate();
    EXPECT_EQ(driver.application().idleMode(), IdleMode::KeepAwake);
    EXPECT_EQ(driver.application().keepAwakeRequests(), 1);
}

} // namespace
} // namespace brisalm::shell::test
