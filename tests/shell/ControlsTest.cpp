/*
 * Taps the shell's controls and checks what they leave behind: clip frames, opened links, the back
 * history, the mixer's volume and the count of stop-all calls. The fixture's toMainScreen() has to
 * come before the controls can be tapped, and the contact panel is reached from there through the
 * side menu. Links and stop-all calls accumulate over a test, so the checks compare with a list
 * built up alongside or with a value taken just before.
 */
#include "ShellFixture.h"
#include "shell/LinkSettings.h"

namespace brisalm::shell::test {
namespace {

TEST_F(ShellTest, SideMenuClosesFirstAndOpensEachLinkOncePerTap) {
    toMainScreen();
    // Six rounds of opening and closing come first, so that handlers piling up on reopening would
    // show below as a link opened several times by one tap.
    for (int i = 0; i < 6; ++i) {
        tap("menuButton");
        tap("menuButton"); // open already: no second wiring
        tap("Cmenu.Emenu");
    }
    EXPECT_EQ(clip("Cmenu")->currentFrame(), 1);
    const std::pair<const char*, const char*> linkButtons[] = {
        {"otherApp", links::otherApp}, {"facebook", links::facebook}, {"linkedin", links::linkedin}};
    std::vector<std::string> expected;
    for (const auto& [button, link] : linkButtons) {
        tap("menuButton");
        tap(std::string("Cmenu.") + button);
        expected.push_back(link);
        EXPECT_EQ(clip("Cmenu")->currentFrame(), 1) << button;
        EXPECT_EQ(links(), expected) << button;
    }
    EXPECT_EQ(frame(), 2);
}

TEST_F(ShellTest, ContactUsWhileOnTheContactScreenOnlyClosesTheMenu) {
    toMainScreen();
    tap("menuButton");
    tap("Cmenu.contactUs");
    // Ten ticks take the panel off its first frame; entering the screen again would put it back on
    // frame 1 and be noticed.
    driver.tick(10);
    auto panelFrame = clip("contactPanel")->currentFrame();
    auto history = back();
    auto stops = stopAlls();
    tap("menuButton");
    tap("Cmenu.contactUs");
    EXPECT_EQ(clip("Cmenu")->currentFrame(), 1);
    EXPECT_EQ(back(), history);
    EXPECT_EQ(stopAlls(), stops);
    EXPECT_EQ(clip("contactPanel")->currentFrame(), panelFrame);
}

// One gesture on the contact panel, with press and release given separately, and the links it is
// expected to add.
struct ContactTrigger {
    const char* what;
    const char* pressOn; // a button of the panel, or nullptr for empty space
    const char* releaseOn;
    std::vector<std::string> opened;
};

TEST_F(ShellTest, ContactPanelTapAndReleaseTriggers) {
    toMainScreen();
    tap("menuButton");
    tap("Cmenu.contactUs");
    driver.tick(40); // the panel rests on its last frame
    // The tele buttons answer to the release alone, wherever the press was. The web button needs
    // press and release both on it, and a press on address that ends on tele2 opens only tele2.
    const std::vector<ContactTrigger> cases = {
        {"press outside, release over tele1", nullptr, "tele1", {links::tele1}},
        {"press over tele1, release outside", "tele1", nullptr, {}},
        {"tap on mail1", "mail1", "mail1", {links::mail1}},
        {"press outside, release over web", nullptr, "web", {}},
        {"press on web, release outside", "web", nullptr, {}},
        {"tap on address", "address", "address", {links::address}},
        {"press on address, release on tele2", "address", "tele2", {links::tele2}},
        {"press on fax, release on fax", "fax", "fax", {links::fax}},
    };
    const Point outside{470, 790};
    for (const auto& c : cases) {
        // Links of earlier cases stay in the list, so only those added after this point are
        // compared.
        auto before = links().size();
        auto at = [&](const char* name) {
            return name ? app::HeadlessDriver::centreOf(*driver.find(std::string("contactPanel.") + name))
                        : outside;
        };
        driver.press(at(c.pressOn));
        driver.move(at(c.releaseOn));
        driver.release(at(c.releaseOn));
        std::vector<std::string> opened(links().begin() + before, links().end());
        EXPECT_EQ(opened, c.opened) << c.what;
    }
}

TEST_F(ShellTest, ContactPanelPlaysItsEntryOnEveryEntry) {
    toMainScreen();
    tap("menuButton");
    tap("Cmenu.contactUs");
    EXPECT_EQ(clip("contactPanel")->currentFrame(), 1);
    tap("contactPanel.web"); // answers during the entry animation
    EXPECT_EQ(links().size(), 1u);
    // More ticks than the entry needs, which shows that the panel stops on frame 34 and does not
    // loop.
    driver.tick(50);
    EXPECT_EQ(clip("contactPanel")->currentFrame(), 34);
    EXPECT_FALSE(clip("contactPanel")->playing());
    tap("backk");
    tap("menuButton");
    tap("Cmenu.contactUs");
    EXPECT_EQ(clip("contactPanel")->currentFrame(), 1);
    driver.tick(5);
    EXPECT_EQ(clip("contactPanel")->currentFrame(), 6);
}

// Frame 1 of the toggle goes with volume 0 and frame 2 with volume 1: a tap on muteSound leads to
// frame 2, one on playSound back to frame 1. Entering a screen with a toggle sets the volume to 0.
TEST_F(ShellTest, SoundToggleFramesAndVolumes) {
    EXPECT_EQ(driver.mixer().volume(), 1.0);
    toMainScreen();
    auto toggle = clip("soundToggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->currentFrame(), 1);
    EXPECT_EQ(driver.mixer().volume(), 0.0);
    tap("soundToggle.muteSound");
    EXPECT_EQ(toggle->currentFrame(), 2);
    EXPECT_EQ(driver.mixer().volume(), 1.0);
    tap("soundToggle.playSound");
    EXPECT_EQ(toggle->currentFrame(), 1);
    EXPECT_EQ(driver.mixer().volume(), 0.0);
    tap("soundToggle.muteSound");
    auto stops = stopAlls();
    tap("home"); // stop all sound leaves the volume alone
    EXPECT_EQ(stopAlls(), stops + 1);
    EXPECT_EQ(driver.mixer().volume(), 1.0);
    tap("abc"); // the letter screen's own toggle is new: silence again
    EXPECT_EQ(clip("soundToggle")->currentFrame(), 1);
    EXPECT_EQ(driver.mixer().volume(), 0.0);
}

TEST_F(ShellTest, LetterScreenSoundPlaysOnIntoALetterPageAndStopsOnACharacterPage) {
    toMainScreen();
    tap("abc");
    ASSERT_EQ(driver.mixer().playingCount(), 1u);
    tap("alef_btn");
    // Still a single sound: the letter page neither stops the one already playing nor adds
    // another.
    EXPECT_EQ(driver.mixer().playingCount(), 1u);
    openPage(1);
    EXPECT_EQ(driver.mixer().playingCount(), 0u);
}

} // namespace
} // namespace brisalm::shell::test
