// How objects combine: alpha, groups, visibility and masks.
#include "RenderFixture.h"
#include "runtime/display/Container.h"

#include <functional>
#include <vector>

namespace brisalm::test {
namespace {

constexpr Rgb kHalfRed{255, 128, 128};

TEST_F(RenderTest, TranslucentLeafBlendsOverWhite) {
    auto half = filledRect(0, 0, 100, 100, 0xff0000);
    half->setAlpha(0.5);
    auto quarter = filledRect(200, 0, 100, 100, 0xff0000, 0.5); // fill alpha times object alpha
    quarter->setAlpha(0.5);
    stage->add(half);
    stage->add(quarter);
    render();
    EXPECT_TRUE(near(at(50, 50), kHalfRed, 2));
    EXPECT_TRUE(near(at(250, 50), Rgb{255, 191, 191}, 2));
}

TEST_F(RenderTest, TranslucentContainerBlendsOverlappingChildrenOnce) {
    auto group = Container::create();
    group->add(filledRect(0, 0, 100, 100, 0xff0000));
    group->add(filledRect(50, 50, 100, 100, 0xff0000));
    group->setAlpha(0.5);
    stage->add(group);
    render();
    EXPECT_TRUE(near(at(25, 25), kHalfRed, 2));
    EXPECT_TRUE(near(at(75, 75), kHalfRed, 2)) << "the overlap must not be darker";
    EXPECT_TRUE(near(at(125, 125), kHalfRed, 2));
}

TEST_F(RenderTest, HiddenObjectsAndTheirSubtreesAreNotDrawn) {
    auto hiddenShape = filledRect(0, 0, 50, 50, 0xff0000);
    hiddenShape->setVisible(false);
    auto hiddenBox = Container::create();
    hiddenBox->add(filledRect(100, 0, 50, 50, 0xff0000));
    hiddenBox->setVisible(false);
    stage->add(hiddenShape);
    stage->add(hiddenBox);
    render();
    EXPECT_FALSE(inkEverywhere(render()).found);

    hiddenBox->setVisible(true);
    render();
    EXPECT_TRUE(near(at(125, 25), kRed));
    EXPECT_TRUE(near(at(25, 25), kWhite));
}

struct MaskCase {
    const char* name;
    // Places a mask whose area is a disc of radius 50 around the stage point (100, 100), or a
    // square of 60 rotated by 45 degrees around (100, 100); returns it.
    std::function<std::shared_ptr<DisplayObject>(Stage&)> place;
    std::vector<Point> inked, blank;
};

std::shared_ptr<Shape> disc(double x, double y) {
    auto shape = Shape::create();
    shape->graphics().beginFill(0x0000ff);
    shape->graphics().drawCircle(0, 0, 50);
    shape->setX(x);
    shape->setY(y);
    return shape;
}

// (140, 140) lies in the disc's bounding box but outside the disc; (124, 124) lies in the
// unrotated square but outside the rotated one, whose half diagonal is 42.4.
const std::vector<Point> kInDisc = {{100, 100}, {100, 145}, {64, 100}};
const std::vector<Point> kOutOfDisc = {{100, 155}, {140, 140}, {200, 100}, {40, 40}};

TEST_F(RenderTest, MaskClipsToItsFilledAreaInItsOwnPlace) {
    const std::vector<MaskCase> cases = {
        {"disc on the stage",
         [](Stage& s) {
             auto m = disc(100, 100);
             s.add(m);
             return m;
         },
         kInDisc, kOutOfDisc},
        {"disc inside a moved container",
         [](Stage& s) {
             auto box = Container::create();
             box->setX(60);
             box->setY(40);
             auto m = disc(40, 60);
             box->add(m);
             s.add(box);
             return m;
         },
         kInDisc, kOutOfDisc},
        {"disc not on the stage", [](Stage&) { return disc(100, 100); }, kInDisc, kOutOfDisc},
        {"rotated square",
         [](Stage& s) {
             auto m = filledRect(-30, -30, 60, 60, 0x0000ff);
             m->setX(100);
             m->setY(100);
             m->setRotation(45);
             s.add(m);
             return m;
         },
         {{100, 100}, {100, 138}, {62, 100}},
         {{124, 124}, {76, 76}, {100, 146}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeAll();
        auto content = Container::create();
        content->add(filledRect(0, 0, 300, 300, 0xff0000));
        stage->add(content);
        content->setMask(c.place(*stage));
        render();
        for (Point p : c.inked) {
            EXPECT_TRUE(near(at(int(p.x), int(p.y)), kRed)) << p.x << ", " << p.y;
        }
        for (Point p : c.blank) {
            EXPECT_TRUE(near(at(int(p.x), int(p.y)), kWhite)) << p.x << ", " << p.y;
        }
    }
}

TEST_F(RenderTest, TranslucentMaskedObjectBlendsInsideTheMaskOnly) {
    auto content = filledRect(0, 0, 300, 300, 0xff0000);
    content->setAlpha(0.5);
    auto mask = disc(100, 100);
    stage->add(content);
    stage->add(mask);
    content->setMask(mask);
    render();
    EXPECT_TRUE(near(at(100, 100), kHalfRed, 2));
    EXPECT_TRUE(near(at(140, 140), kWhite));
}

// Masks that mask each other, and a mask holding the object it masks: painting ends and shows
// what is well defined.
TEST_F(RenderTest, MaskCyclesEndAndDrawWhatTheyCan) {
    auto a = disc(100, 100);
    auto b = filledRect(0, 0, 120, 120, 0x0000ff);
    a->setMask(b);
    b->setMask(a);
    auto content = filledRect(0, 0, 300, 300, 0xff0000);
    content->setMask(a);
    stage->add(content);

    auto holder = Container::create();
    auto inner = filledRect(300, 300, 100, 100, 0x00ff00);
    holder->add(inner);
    inner->setMask(holder);
    auto second = filledRect(250, 250, 200, 200, 0xff0000);
    second->setMask(holder);
    stage->add(second);

    render();
    EXPECT_TRUE(near(at(100, 100), kRed));   // inside a and b
    EXPECT_TRUE(near(at(140, 140), kWhite)); // outside a
    EXPECT_TRUE(near(at(350, 350), kRed));   // inside the holder's area; the holder itself is not drawn
    EXPECT_TRUE(near(at(270, 270), kWhite));
    a->setMask(nullptr); // the cycles hold themselves alive
    inner->setMask(nullptr);
}

} // namespace
} // namespace brisalm::test
