/*
 * Checks where IOSScrollThumb places its bar, how long it draws it and how it fades. The tests
 * either write a percent through setPercent(), as the scroll area does, or let a drag do it. The
 * percent is a fraction of the scrollable room, below 0 before the start and above 1 past the end,
 * and each write also shows the bar and restarts its fade.
 */
#include "ScrollFixture.h"

namespace brisalm::scroll {
namespace {

// Period of the fade timer in milliseconds.
constexpr double fadeMs = 4;

struct Thumb : ScrollScene {};

// Window 300 x 200 at the top left of its parent, over content 800 high (resting length 50).
TEST_F(Thumb, WorkedExamplesComeOutToTheDigit) {
    struct Case {
        const char* what;
        const char* scene;
        double contentY; // where the content stands when the area writes `percent`
        double x;
        double y;
        double length;
    };
    // Half way gives y = 2 + (196 - 50) * 0.5 = 75. Past an end the bar loses 0.7 per unit of
    // overshoot, so 20 leaves 50 - 14 = 36, and 100 stops at the least length, 5. The short
    // window's 120 * 120 / 500 = 28.8 is raised to 35.
    const Case cases[] = {
        {"at the start", "thumb", 0, 293, 2, 50},
        {"half way", "thumb", -300, 293, 75, 50},
        {"20 past the start", "thumb", 20, 293, 2, 36},
        {"100 past the start: the least length", "thumb", 100, 293, 2, 5},
        {"30 past the end: the bottom stays at 198", "thumb", -630, 293, 169, 29},
        {"a short window: the least resting length", "short", 0, 293, 2, 35},
        {"the area at x = 40", "shifted", 0, 333, 2, 50},
    };
    for (const Case& c : cases) {
        show("fits");
        show(c.scene);
        const auto& area = *this->area();
        content()->setY(c.contentY);
        // For the thumb scene the room is 800 - 200 = 600, so content at -630 yields a percent of
        // 1.05.
        const double room = content()->height() - area.height();
        thumb()->setPercent((area.zero().y - content()->y()) / room);
        EXPECT_EQ(thumb()->x(), c.x) << c.what;
        EXPECT_NEAR(thumb()->y(), c.y, 1e-9) << c.what;
        EXPECT_NEAR(thumb()->height(), c.length, 1e-9) << c.what;
        const Bounds bar = thumb()->getBounds(nullptr);
        EXPECT_NEAR(bar.height, c.length, 1e-9) << c.what << ": redrawn, not scaled";
        EXPECT_EQ(bar.width, 5) << c.what;
        EXPECT_EQ(thumb()->scaleY(), 1) << c.what;
    }
}

TEST_F(Thumb, TheBarIsInvisibleUntilTheFirstMove) {
    show("thumb");
    EXPECT_EQ(thumb()->alpha(), 0);
    EXPECT_EQ(thumb()->height(), 50);
    driver.press({150, 150});
    driver.move({150, 120});
    driver.tick();
    EXPECT_EQ(thumb()->alpha(), 0.5);
    EXPECT_NEAR(thumb()->y(), 2 + (196 - 50) * 30.0 / 600, 1e-9);
}

TEST_F(Thumb, FadesFromHalfToNothingInThirteenTicksAndRestartsOnASecondMove) {
    show("thumb");
    const double start = now();
    thumb()->setPercent(0);
    std::vector<double> alphas;
    for (int tick = 1; tick <= 15; ++tick) {
        driver.advance(start + fadeMs * (tick + 0.5) - now());
        alphas.push_back(thumb()->alpha());
    }
    for (int tick = 1; tick <= 12; ++tick) {
        EXPECT_NEAR(alphas[tick - 1], 0.5 - 0.04 * tick, 1e-9) << tick;
        EXPECT_GT(alphas[tick - 1], 0) << tick;
    }
    // Twelve steps of 0.04 leave 0.02; the thirteenth would go below zero and ends at exactly 0.
    EXPECT_EQ(alphas[12], 0) << "the 13th tick";
    EXPECT_EQ(alphas[14], 0);

    const double first = now();
    thumb()->setPercent(0.2);
    driver.advance(first + fadeMs * 1.5 - now());
    ASSERT_NEAR(thumb()->alpha(), 0.46, 1e-9);
    const double second = now();
    thumb()->setPercent(0.3); // 6 ms after the first move
    EXPECT_EQ(thumb()->alpha(), 0.5);
    // The first fade's second tick would fall 2 ms after the second move, and the new fade's first
    // at 4 ms. Looking at 3.6 ms tells the two apart.
    driver.advance(second + fadeMs * 0.9 - now());
    EXPECT_EQ(thumb()->alpha(), 0.5) << "the first fade's next tick does not come";
    driver.advance(second + fadeMs * 12.5 - now());
    EXPECT_NEAR(thumb()->alpha(), 0.02, 1e-9);
    driver.advance(fadeMs);
    EXPECT_EQ(thumb()->alpha(), 0);
}

} // namespace
} // namespace brisalm::scroll
