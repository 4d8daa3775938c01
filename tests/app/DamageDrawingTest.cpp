// Drawing only what changed, and from kept pictures of what did not, must give, pixel for pixel,
// the frame that a full redraw gives: over a walk through every screen of the app (a held button,
// a list dragged and gliding, a page's picture steps, the menu opening), at scales 1 and 2,
// comparing every pixel of every frame.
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

Point centreOf(HeadlessDriver& driver, const char* name) {
    auto object = driver.find(name);
    EXPECT_TRUE(object) << "no " << name;
    return object ? HeadlessDriver::centreOf(*object) : Point{};
}

// Up a letter page's list by 12 more than the step before, with the finger held.
Step dragStep(int step) {
    return {"a list mid-drag",
            [step](HeadlessDriver& d) {
                d.move({d.stage().pointer().x, d.stage().pointer().y - 12.0 * step});
            },
            1};
}

std::vector<Step> walk() {
    std::vector<Step> steps = {
        {"intro and main screen", [](HeadlessDriver&) {}, 100},
        {"letter screen", [](HeadlessDriver& d) { tapOn(d, "abc"); }, 3},
        {"a button held down", [](HeadlessDriver& d) { d.press(centreOf(d, "alef_btn")); }, 1},
        {"letter page", [](HeadlessDriver& d) { d.release(centreOf(d, "alef_btn")); }, 3},
        {"a list pressed", [](HeadlessDriver& d) { d.press(centreOf(d, "cb2")); }, 0},
    };
    for (int step = 1; step <= 6; ++step) {
        steps.push_back(dragStep(step));
    }
    std::vector<Step> rest = {
        {"the list gliding", [](HeadlessDriver& d) { d.release(d.stage().pointer()); }, 20},
        {"back to the letter screen", [](HeadlessDriver& d) { tapOn(d, "backk"); }, 3},
        {"the letter page again", [](HeadlessDriver& d) { tapOn(d, "alef_btn"); }, 3},
        {"character page and its picture steps", [](HeadlessDriver& d) { tapOn(d, "cb1"); }, 130},
        {"its text", [](HeadlessDriver& d) { tapOn(d, "ti.txt"); }, 3},
        {"the next character", [](HeadlessDriver& d) { tapOn(d, "nextIt"); }, 3},
        {"the menu opening", [](HeadlessDriver& d) { tapOn(d, "menuButton"); }, 12},
        {"contact screen", [](HeadlessDriver& d) { tapOn(d, "Cmenu.contactUs"); }, 40},
        {"exit dialog", [](HeadlessDriver& d) { d.key(Key::Back); }, 5},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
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
