// Where shapes land: the exact geometry of each path command, transforms down the tree, rotation
// and the scale factor.
#include "RenderFixture.h"
#include "runtime/display/Container.h"

#include <functional>
#include <vector>

namespace brisalm::test {
namespace {

struct GeometryCase {
    const char* name;
    std::function<void(Graphics&)> draw;
    std::vector<Point> inked;
    std::vector<Point> blank;
};

TEST_F(RenderTest, PathCommandsCoverExactlyTheirGeometry) {
    const std::vector<GeometryCase> cases = {
        // The quadratic's apex is halfway to its control point: (50, 50), not (50, 75) as a cubic
        // through the control point would give; at t = 1/4 it passes (25, 37.5).
        {"quadratic curve",
         [](Graphics& g) {
             g.beginFill(0xff0000);
             g.moveTo(0, 0);
             g.curveTo(50, 100, 100, 0);
             g.lineTo(0, 0);
         },
         {{50, 45}, {25, 33}},
         {{50, 56}, {25, 42}}},
        // Corner ellipse 40 x 40 is a radius of 20: (10, 10) is inside the rounding.
        {"rounded rectangle",
         [](Graphics& g) {
             g.beginFill(0xff0000);
             g.drawRoundRect(0, 0, 100, 100, 40, 40);
         },
         {{10, 10}, {50, 1.5}, {90, 90}},
         {{2, 2}, {98, 98}}},
        {"ellipse inscribed in its box",
         [](Graphics& g) {
             g.beginFill(0xff0000);
             g.drawEllipse(0, 0, 100, 50);
         },
         {{50, 2}, {98, 25}, {50, 48}},
         {{4, 4}, {96, 46}, {50, 52}}},
        {"stroke of width 10 with no fill",
         [](Graphics& g) {
             g.lineStyle(10, 0x0000ff);
             g.moveTo(0, 50);
             g.lineTo(100, 50);
         },
         {{50, 46}, {50, 54}, {-3, 50}},
         {{50, 40}, {50, 58}}},
        // Without a moveTo the pen starts at the origin, as hit tests assume.
        {"pen starts at the origin",
         [](Graphics& g) {
             g.beginFill(0xff0000);
             g.lineTo(100, 0);
             g.lineTo(100, 100);
         },
         {{90, 10}},
         {{10, 90}}},
        {"path without fill or line draws nothing",
         [](Graphics& g) {
             g.moveTo(0, 0);
             g.lineTo(100, 0);
             g.lineTo(100, 100);
             g.drawRect(0, 0, 100, 100);
         },
         {},
         {{90, 10}, {50, 50}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeAll();
        auto shape = Shape::create();
        shape->setX(100);
        shape->setY(100);
        c.draw(shape->graphics());
        stage->add(shape);
        render();
        for (Point p : c.inked) {
            EXPECT_TRUE(isInk(at(int(100 + p.x), int(100 + p.y)))) << p.x << ", " << p.y;
        }
        for (Point p : c.blank) {
            EXPECT_TRUE(near(at(int(100 + p.x), int(100 + p.y)), kWhite)) << p.x << ", " << p.y;
        }
    }
}

// A bar 100 x 10 from the origin, placed at (200, 200). Rotated 270 degrees clockwise (y down)
// the matrix is (a, b, c, d) = (0, -1, 1, 0): (x, y) -> (200 + y, 200 - x), so the bar goes up
// from (200, 200) to (200, 100) and is 10 wide to the right. At 90 degrees: (200 - y, 200 + x).
TEST_F(RenderTest, RotatedBarLiesWhereTheMatrixPutsIt) {
    struct Case {
        double degrees;
        std::vector<Point> inked, blank;
    };
    const std::vector<Case> cases = {
        {270,
         {{205, 150}, {205, 103}, {208, 197}},
         {{195, 150}, {212, 150}, {205, 97}, {205, 203}, {250, 205}}},
        {90, {{195, 250}, {195, 297}}, {{205, 250}, {195, 150}, {195, 303}}},
        {0, {{250, 205}}, {{205, 150}, {250, 195}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        stage->removeAll();
        auto bar = filledRect(0, 0, 100, 10, 0x00ff00);
        bar->setX(200);
        bar->setY(200);
        bar->setRotation(c.degrees);
        stage->add(bar);
        render();
        for (Point p : c.inked) {
            EXPECT_TRUE(near(at(int(p.x), int(p.y)), kGreen)) << p.x << ", " << p.y;
        }
        for (Point p : c.blank) {
            EXPECT_TRUE(near(at(int(p.x), int(p.y)), kWhite)) << p.x << ", " << p.y;
        }
    }
}

TEST_F(RenderTest, TransformsComposeDownTheTree) {
    auto outer = Container::create();
    outer->setX(100);
    outer->setScaleX(2);
    outer->setScaleY(3);
    auto inner = Container::create();
    inner->setX(10);
    inner->setY(10);
    inner->add(filledRect(0, 0, 10, 10, 0xff0000));
    outer->add(inner);
    stage->add(outer);
    render();
    // Stage box: x from 100 + 2 * 10 = 120 to 140, y from 3 * 10 = 30 to 60.
    EXPECT_TRUE(near(at(122, 32), kRed));
    EXPECT_TRUE(near(at(138, 58), kRed));
    EXPECT_TRUE(near(at(117, 45), kWhite));
    EXPECT_TRUE(near(at(143, 45), kWhite));
    EXPECT_TRUE(near(at(130, 27), kWhite));
    EXPECT_TRUE(near(at(130, 63), kWhite));
}

TEST_F(RenderTest, ScaleTwoDoublesEveryCoordinate) {
    stage->add(filledRect(10, 10, 20, 20, 0xff0000));
    const Renderer& r = render(2.0);
    EXPECT_EQ(r.pixelWidth(), 960);
    EXPECT_EQ(r.pixelHeight(), 1600);
    EXPECT_TRUE(near(at(21, 21), kRed));
    EXPECT_TRUE(near(at(58, 58), kRed));
    EXPECT_TRUE(near(at(18, 40), kWhite));
    EXPECT_TRUE(near(at(62, 40), kWhite));
    InkBox ink = inkEverywhere(r);
    EXPECT_EQ(ink.left, 20);
    EXPECT_EQ(ink.top, 20);
    EXPECT_EQ(ink.right, 60);
    EXPECT_EQ(ink.bottom, 60);
}

} // namespace
} // namespace brisalm::test
