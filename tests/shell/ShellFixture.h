// The app shell on the headless driver, running the packaged main file.
#pragma once

#include "app/HeadlessDriver.h"
#include "runtime/display/Clip.h"

#include <gtest/gtest.h>

namespace brisalm::shell::test {

constexpr int kIntroTicks = 93; // the intro clip reaches its frame 94 after 93 ticks

struct ShellTest : ::testing::Test {
    app::HeadlessDriver driver{{BRISALM_PACKAGE_DIR, ""}};

    void SetUp() override { ASSERT_TRUE(driver.start()) << driver.error(); }

    void toMainScreen() {
        driver.tick(kIntroTicks);
        ASSERT_EQ(frame(), 2);
    }
    int frame() const { return driver.root()->currentFrame(); }
    std::vector<int> back() const { return driver.backHistory().value_or(std::vector<int>{}); }
    void tap(const std::string& name) { ASSERT_TRUE(driver.tapNamed(name)) << "no " << name; }
    std::shared_ptr<Clip> clip(const std::string& name) {
        return std::dynamic_pointer_cast<Clip>(driver.find(name));
    }
    int letterFrame(const std::string& label) const { return driver.root()->frameOfLabel(label); }
    // Character entries come with the letter pages' content; until then a page is entered as an
    // entry would enter it, by its label.
    void openPage(int n) { driver.root()->gotoAndStop("cb" + std::to_string(n)); }
    std::size_t stopAlls() { return driver.mixer().stopAllCount(); }
    const std::vector<std::string>& links() { return driver.application().opener().opened(); }
};

} // namespace brisalm::shell::test
