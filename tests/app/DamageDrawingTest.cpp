// Drawing only what changed must give, pixel for pixel, the frame that a full redraw gives: over a
// walk through every screen of the app, at scales 1 and 2, comparing every pixel of every frame.
#include "app/HeadlessDriver.h"
#include "runtime/render/Renderer.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace brisalm::app {
namespace {

struct Step {
    const char* what;
    std::function<void(HeadlessDriver&)> act;
    int ticks; // frames drawn and compared after the act
};

void tapOn(HeadlessDriver& driver, const char* name) {
    ASSERT_TRUE(driver.tapNamed(name)) << "no " << name;
}

std::vector<Step> walk() {
    return {
        {"intro and main screen", [](HeadlessDriver&) {}, 100},
        {"letter screen", [](HeadlessDriver& d) { tapOn(d, "abc"); }, 3},
        {"a button held down",
         [](HeadlessDriver& d) { d.press(HeadlessDriver::centreOf(*d.find("alef_btn"))); }, 1},
        {"letter page", [](HeadlessDriver& d) { d.release(HeadlessDriver::centreOf(*d.find("alef_btn"))); },
         3},
        {"character page and its picture steps", [](HeadlessDriver& d) { tapOn(d, "cb1"); }, 130},
        {"its text", [](HeadlessDriver& d) { tapOn(d, "ti.txt"); }, 3},
        {"the next character", [](HeadlessDriver& d) { tapOn(d, "nextIt"); }, 3},
        {"the menu opening", [](HeadlessDriver& d) { tapOn(d, "menuButton"); }, 12},
        {"contact screen", [](HeadlessDriver& d) { tapOn(d, "Cmenu.contactUs"); }, 40},
        {"exit dialog", [](HeadlessDriver& d) { d.key(Key::Back); }, 5},
    };
}

// The first row and column where two frames differ, or none.
std::optional<std::pair<int, int>> firstDifference(const Renderer& a, const Renderer& b) {
    for (int y = 0; y < a.pixelHeight(); ++y) {
        const auto* rowA = a.pixels() + static_cast<std::ptrdiff_t>(y) * a.stride();
        const auto* rowB = b.pixels() + static_cast<std::ptrdiff_t>(y) * b.stride();
        if (std::memcmp(rowA, rowB, static_cast<std::size_t>(a.pixelWidth()) * 4) != 0) {
            for (int x = 0; x < a.pixelWidth(); ++x) {
                if (std::memcmp(rowA + 4 * x, rowB + 4 * x, 4) != 0) {
                    return std::pair{x, y};
                }
            }
        }
    }
    return std::nullopt;
}

class DamageDrawing : public ::testing::TestWithParam<double> {};

TEST_P(DamageDrawing, EveryFrameOfAWalkThroughTheAppMatchesAFullRedraw) {
    double scale = GetParam();
    HeadlessDriver driver({BRISALM_PACKAGE_DIR, ""});
    ASSERT_TRUE(driver.start()) << driver.error();
    Renderer changes(480, 800, scale), full(480, 800, scale);
    int partial = 0;
    for (const auto& step : walk()) {
        step.act(driver);
        for (int frame = 0; frame < step.ticks; ++frame) {
            driver.tick();
            PixelRect box = changes.renderChanges(driver.stage());
            full.render(driver.stage());
            partial += box.width * box.height < changes.pixelWidth() * changes.pixelHeight() ? 1 : 0;
            auto differs = firstDifference(changes, full);
            ASSERT_FALSE(differs) << step.what << ", frame " << frame << ": pixel " << differs->first << ", "
                                  << differs->second << " (redrawn: " << box.x << ", " << box.y << ", "
                                  << box.width << " x " << box.height << ")";
        }
    }
    EXPECT_GT(partial, 100); // most frames change a part of the picture only
}

INSTANTIATE_TEST_SUITE_P(Scales, DamageDrawing, ::testing::Values(1.0, 2.0));

} // namespace
} // namespace brisalm::app
