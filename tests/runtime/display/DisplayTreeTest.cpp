/*
 * Checks display objects built by hand, without timelines: child lists, stage events, bounds, hit
 * tests and the display revision. Bounds are asked for in the coordinates of a chosen object and
 * need no stage. Hit tests go either through `hitTestPoint`, with the objects on a stage, or
 * through `containsLocal`, which asks one object in its own coordinates. The revision test builds
 * a fresh scene for each change and compares the revision before and after it.
 */
#include "runtime/display/Button.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "runtime/stage/Stage.h"
#include "support/Scenes.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace brisalm {
namespace {

using test::rectShape;

// Compared with a tolerance because rotated bounds come from sines and cosines, which leave tiny
// rounding errors.
void expectBounds(const Bounds& b, double l, double t, double w, double h) {
    EXPECT_NEAR(b.left, l, 1e-9);
    EXPECT_NEAR(b.top, t, 1e-9);
    EXPECT_NEAR(b.width, w, 1e-9);
    EXPECT_NEAR(b.height, h, 1e-9);
}

// Inserting b at 1 turns a, c into a, b, c. An object has one parent at a time, so adding b to a
// second container takes it out of the first, where c alone remains.
TEST(Container, AddAtRemoveIndexAndName) {
    auto box = Container::create();
    auto a = rectShape(0, 0, 1, 1), b = rectShape(0, 0, 1, 1), c = rectShape(0, 0, 1, 1);
    a->setName("a");
    b->setName("b");
    c->setName("c");
    box->add(a);
    box->add(c);
    box->addAt(b, 1);
    EXPECT_EQ(box->indexOf(b.get()), 1);
    EXPECT_EQ(box->childByName("c"), c);
    EXPECT_EQ(box->childByName("zz"), nullptr);
    EXPECT_TRUE(box->remove(a));
    EXPECT_FALSE(box->remove(a));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(box->childAt(0), b);

    auto other = Container::create();
    other->add(b); // moves
    EXPECT_EQ(box->numChildren(), 1u);
    EXPECT_EQ(b->parent(), other);
}

TEST(Container, StageEventsReachTheWholeSubtree) {
    Scheduler scheduler;
    auto stage = Stage::create(scheduler);
    auto outer = Container::create(), inner = Container::create();
    auto leaf = rectShape(0, 0, 1, 1);
    outer->add(inner);
    inner->add(leaf);
    std::vector<std::string> log;
    leaf->listen(EventType::AddedToStage, [&](Event&) { log.push_back("added"); });
    // Logs whether the leaf still counts as on the stage while the listener runs. The expected
    // "removing" means that the event comes before the leaf leaves, so a listener can still reach
    // the stage.
    leaf->listen(EventType::RemovedFromStage,
                 [&](Event&) { log.push_back(leaf->onStage() ? "removing" : "gone"); });
    // Only the outermost container is added and removed; the leaf two levels below must hear of
    // both.
    stage->add(outer);
    EXPECT_TRUE(leaf->onStage());
    stage->remove(outer);
    EXPECT_FALSE(leaf->onStage());
    EXPECT_EQ(log, (std::vector<std::string>{"added", "removing"}));
}

TEST(Bounds, RectanglesAndCurveHullsUnderTransforms) {
    auto parent = Container::create();
    auto shape = Shape::create();
    shape->graphics().beginFill(0);
    shape->graphics().drawRect(0, 0, 100, 10);
    parent->add(shape);
    shape->setX(200);
    shape->setY(200);
    // With y pointing down, a turn by 270 takes (x, y) to (y, -x). The 100 x 10 rectangle then
    // covers x 0 to 10 and y -100 to 0, and moved by (200, 200) it starts at (200, 100) and
    // measures 10 x 100.
    shape->setRotation(270);
    expectBounds(shape->getBounds(parent.get()), 200, 100, 10, 100);
    EXPECT_NEAR(shape->width(), 10, 1e-9);
    EXPECT_NEAR(shape->height(), 100, 1e-9);

    auto curve = Shape::create();
    // The line width of 2 adds 1 on each side of the hull, which runs from (0, -40) to (100, 0): x
    // -1 to 101, y -41 to 1. Doubling x gives left -2 and width 204. The curve itself rises just
    // to -20, so bounds measured on the drawn line would fail here.
    curve->graphics().lineStyle(2, 0);
    curve->graphics().moveTo(0, 0);
    curve->graphics().curveTo(50, -40, 100, 0); // the control point counts
    parent->add(curve);
    curve->setScaleX(2);
    expectBounds(curve->getBounds(parent.get()), -2, -41, 204, 42);
}

TEST(Bounds, ContainerUnitesChildrenAndWidthScales) {
    auto box = Container::create();
    auto a = rectShape(0, 0, 10, 10), b = rectShape(0, 0, 10, 10);
    b->setX(30);
    b->setY(5);
    box->add(a);
    box->add(b);
    // Asked in the box's own coordinates: a covers x 0 to 10, b covers x 30 to 40 and y 5 to 15,
    // which together make 40 x 15.
    expectBounds(box->getBounds(box.get()), 0, 0, 40, 15);
    // Setting a width changes the scale, here 80 / 40 = 2, and leaves the children and the height
    // alone.
    box->setWidth(80);
    EXPECT_DOUBLE_EQ(box->scaleX(), 2);
    EXPECT_DOUBLE_EQ(box->width(), 80);
    EXPECT_DOUBLE_EQ(box->height(), 15);
}

// The field holds no text, so its bounds must come from the size it was created with.
TEST(Bounds, TextFieldIsItsBox) {
    auto field = TextField::create(200, 40);
    field->setX(10);
    auto parent = Container::create();
    parent->add(field);
    expectBounds(field->getBounds(parent.get()), 10, 0, 200, 40);
}

TEST(HitTest, FillsMasksAndVisibility) {
    Scheduler scheduler;
    auto stage = Stage::create(scheduler);
    auto circle = Shape::create();
    circle->graphics().beginFill(0);
    circle->graphics().drawCircle(50, 50, 50);
    stage->add(circle);
    EXPECT_TRUE(circle->hitTestPoint({50, 50}));
    EXPECT_FALSE(circle->hitTestPoint({3, 3})); // inside the box, outside the circle

    // Covers the left half of the circle: x 40 stays hit and x 60 does not, though both lie inside
    // the circle.
    auto mask = rectShape(0, 0, 50, 100);
    stage->add(mask);
    circle->setMask(mask);
    EXPECT_TRUE(circle->hitTestPoint({40, 50}));
    EXPECT_FALSE(circle->hitTestPoint({60, 50}));
    EXPECT_FALSE(mask->hitTestPoint({10, 50})); // a mask is not hit itself

    // The mask comes off first, so the miss that follows is due to visibility alone.
    circle->setMask(nullptr);
    circle->setVisible(false);
    EXPECT_FALSE(circle->hitTestPoint({50, 50}));
}

TEST(HitTest, StrokesAndMaskChildrenCountAsDrawn) {
    auto corner = Shape::create(); // a filled L-shaped stroke: the pen path stays open
    corner->graphics().beginFill(0);
    corner->graphics().lineStyle(4, 0);
    // The fill closes the path along the diagonal from (100, 100) back to (0, 0), but no stroke is
    // drawn there. The point (40, 42) is about 1.4 from that diagonal, within the stroke's half
    // width of 2, so it would be hit if the closing edge were stroked.
    corner->graphics().moveTo(0, 0);
    corner->graphics().lineTo(100, 0);
    corner->graphics().lineTo(100, 100);
    EXPECT_TRUE(corner->containsLocal({50, 1}));   // on the first stroke
    EXPECT_TRUE(corner->containsLocal({70, 30}));  // inside the fill, which closes the path
    EXPECT_FALSE(corner->containsLocal({40, 42})); // just off the fill, by the closing edge: no stroke
    EXPECT_TRUE(rectShape(0, 0, 10, 10)->containsLocal({5, 5}));

    auto mask = Container::create();
    auto shown = rectShape(0, 0, 50, 50), hidden = rectShape(50, 0, 50, 50);
    hidden->setVisible(false);
    mask->add(shown);
    mask->add(hidden);
    EXPECT_TRUE(mask->containsLocal({25, 25}));
    // The point lies in the hidden child: a mask lets through what its visible children cover, not
    // its whole box.
    EXPECT_FALSE(mask->containsLocal({75, 25}));
}

// Hit tests keep the flattened outlines of a drawing: they must follow every change to it.
TEST(HitTest, OutlinesFollowChangesToTheDrawing) {
    // Each change follows a hit test, so an outline kept from the earlier test would give the
    // wrong answer at the next check.
    auto shape = Shape::create();
    auto& g = shape->graphics();
    g.beginFill(0);
    g.drawRect(0, 0, 10, 10);
    EXPECT_TRUE(shape->containsLocal({5, 5}));
    EXPECT_FALSE(shape->containsLocal({25, 5}));
    g.drawEllipse(20, 0, 10, 10); // appended to the same path
    EXPECT_TRUE(shape->containsLocal({25, 5}));
    // Drops the fill along with the paths, so the curve drawn next has a stroke and no inside.
    g.clear();
    EXPECT_FALSE(shape->containsLocal({5, 5}));
    g.lineStyle(2, 0);
    g.moveTo(0, 50);
    // At its middle the curve passes through (50, 25), a quarter of each end plus half of the
    // control point. (50, 40) lies between the curve and the line joining its ends: inside the
    // hull, but 15 away from the stroke.
    g.curveTo(50, 0, 100, 50); // an open curve: its stroke is hit, its hull is not
    EXPECT_TRUE(shape->containsLocal({50, 25}));
    EXPECT_FALSE(shape->containsLocal({50, 40}));
    EXPECT_TRUE(shape->containsLocal({100.9, 50})); // within half the width past the end
    EXPECT_FALSE(shape->containsLocal({101.1, 50}));
}

// Without a down state the button falls back on its up state. The hit state takes part in hit
// tests but is not drawn, so it widens the area that reacts to 100 while the width stays 20.
TEST(HitTest, ButtonIsHitThroughItsHitState) {
    auto up = rectShape(0, 0, 20, 20);
    auto hit = rectShape(0, 0, 100, 100);
    auto button = Button::create(up, nullptr, hit);
    EXPECT_EQ(button->downState(), up);
    EXPECT_TRUE(button->containsLocal({90, 90}));
    EXPECT_FALSE(button->containsLocal({101, 5}));
    EXPECT_DOUBLE_EQ(button->width(), 20); // measured by what is drawn
}

// A shown group with a shape and a button, a hidden group with a shape, a nested group and a mask
// of a shown shape, a hidden button, and a group off the stage.
struct RevisionScene {
    Scheduler scheduler;
    std::shared_ptr<Stage> stage = Stage::create(scheduler);
    std::shared_ptr<Shape> shown = rectShape(0, 0, 10, 10);
    std::shared_ptr<Shape> upState = rectShape(0, 0, 10, 10);
    std::shared_ptr<Shape> hiddenUpState = rectShape(0, 0, 10, 10);
    std::shared_ptr<Container> hidden = Container::create();
    std::shared_ptr<Shape> underHidden = rectShape(0, 0, 10, 10);
    std::shared_ptr<Container> nested = Container::create();
    std::shared_ptr<Shape> mask = rectShape(0, 0, 10, 10);
    std::shared_ptr<Container> offStage = Container::create();
    std::shared_ptr<Shape> off = rectShape(0, 0, 10, 10);

    RevisionScene() {
        auto group = Container::create();
        group->add(shown);
        group->add(Button::create(upState));
        stage->add(group);
        hidden->add(underHidden);
        nested->add(rectShape(0, 0, 5, 5));
        hidden->add(nested);
        auto maskHolder = Container::create();
        // Puts the mask two levels below the hidden group, while the shape it masks is shown. A
        // change to it therefore matters through that shape, although the mask's own ancestors are
        // hidden.
        maskHolder->add(mask);
        hidden->add(maskHolder);
        auto hiddenButton = Button::create(hiddenUpState);
        hidden->add(hiddenButton);
        hidden->setVisible(false);
        stage->add(hidden);
        auto masked = rectShape(0, 0, 20, 20);
        stage->add(masked);
        masked->setMask(mask);
        offStage->add(off);
    }
};

// The revision must move when the picture can change and stay when it cannot, so that unchanged
// scenes need no new drawing. Hidden parts count as unable to change it, with one exception: the
// hidden group holds the mask of a shown shape, so moving the group moves the mask and alters what
// is seen.
TEST(DisplayRevision, MovesForWhatTheStageCanShowOnly) {
    const std::vector<std::tuple<const char*, std::function<void(RevisionScene&)>, bool>> changes = {
        {"a shape on the stage moved", [](RevisionScene& s) { s.shown->setX(5); }, true},
        {"a shape on the stage resized", [](RevisionScene& s) { s.shown->setWidth(30); }, true},
        {"a shown button's state redrawn",
         [](RevisionScene& s) { s.upState->graphics().drawRect(0, 0, 4, 4); }, true},
        {"a shape under a hidden group moved", [](RevisionScene& s) { s.underHidden->setX(5); }, false},
        {"a group under a hidden group given a child",
         [](RevisionScene& s) { s.nested->add(rectShape(0, 0, 5, 5)); }, false},
        {"a hidden button's state redrawn",
         [](RevisionScene& s) { s.hiddenUpState->graphics().drawRect(0, 0, 4, 4); }, false},
        {"a shape off the stage moved", [](RevisionScene& s) { s.off->setX(5); }, false},
        {"the hidden group shown", [](RevisionScene& s) { s.hidden->setVisible(true); }, true},
        {"a shown shape hidden", [](RevisionScene& s) { s.shown->setVisible(false); }, true},
        {"the mask of a shown shape, under the hidden group, moved",
         [](RevisionScene& s) { s.mask->setX(5); }, true},
        {"the hidden group, which holds that mask, moved", [](RevisionScene& s) { s.hidden->setX(5); }, true},
        {"the group off the stage put on it", [](RevisionScene& s) { s.stage->add(s.offStage); }, true},
    };
    for (const auto& [what, make, moves] : changes) {
        // A new scene for each change, since some of them, such as showing the hidden group, would
        // alter the outcome of those after it.
        RevisionScene scene;
        beginDamagePass(); // as a renderer does when it draws the scene
        unsigned long before = displayRevision();
        make(scene);
        // Compares for a difference and not for a step of one, so a single change may move the
        // revision more than once.
        EXPECT_EQ(displayRevision() != before, moves) << what;
    }
}

} // namespace
} // namespace brisalm
