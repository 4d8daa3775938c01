// A headless run of the scroll scene: one list holder per root frame, each with its own window
// and content, its scroll area `scrollArea` and content `vertical` at the holder's origin.
//   tall: window 300 x 400 over content 1000 high; thumb: 300 x 200 over 800; short: 300 x 120
//   over 500; shifted: thumb's geometry at x = 40; fits: 300 x 400 over 300; unnamed: the
//   content is not named `vertical`.
#pragma once

#include "app/HeadlessDriver.h"
#include "scroll/IOSScrollArea.h"
#include "scroll/IOSScrollThumb.h"

#include <gtest/gtest.h>

namespace brisalm::scroll {

struct ScrollScene : ::testing::Test {
    app::HeadlessDriver driver{{BRISALM_TEST_DATA "/scroll", BRISALM_TEST_DATA "/scroll/scroll-scene.json"}};

    void SetUp() override { ASSERT_TRUE(driver.start()) << driver.error(); }

    void show(const std::string& label) { driver.root()->gotoAndStop(label); }
    std::shared_ptr<IOSScrollArea> area() {
        return std::dynamic_pointer_cast<IOSScrollArea>(driver.find("holder.scrollArea"));
    }
    std::shared_ptr<DisplayObject> content() { return driver.find("holder.vertical"); }
    std::shared_ptr<IOSScrollThumb> thumb() { return area()->thumbV(); }
    double now() { return driver.stage().scheduler().now(); }

    // A drag by the pointer's positions, one frame tick at each, then the release there.
    void drag(double x, double fromY, const std::vector<double>& ys) {
        driver.press({x, fromY});
        for (double y : ys) {
            driver.move({x, y});
            driver.tick();
        }
        driver.release({x, ys.empty() ? fromY : ys.back()});
    }
};

} // namespace brisalm::scroll
