// Drawing only what changed: after each kind of change, the frame must be the one a full redraw
// draws, pixel for pixel, and a frame in which nothing changed draws nothing.
#include "RenderFixture.h"
#include "runtime/display/Button.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"

#include <functional>

namespace brisalm::test {
namespace {

// Groups, a mask, a translucent group, a button and a text, spread over the stage.
struct Scene {
    std::shared_ptr<Container> group = Container::create();
    std::shared_ptr<Shape> back = filledRect(20, 20, 200, 120, 0x2060a0);
    // Lies wholly over back and is translucent, so a change to either shape alters the blended
    // colour where they overlap.
    std::shared_ptr<Shape> front = filledRect(60, 60, 80, 80, 0xe0a020, 0.7);
    std::shared_ptr<Shape> circle = Shape::create();
    // Both on the stage and the circle's mask. It spans 250 to 350 across and 200 to 300 down, so
    // it cuts into a circle that reaches from 230 to 370 and from 180 to 320; moving it changes
    // what the circle shows.
    std::shared_ptr<Shape> window = filledRect(250, 200, 100, 100, 0);
    std::shared_ptr<Container> translucent = Container::create();
    // Two faces, so pressing the button swaps the picture without moving anything.
    std::shared_ptr<Button> button =
        Button::create(filledRect(0, 0, 120, 40, 0x40c040), filledRect(0, 0, 120, 40, 0x206020));
    std::shared_ptr<TextField> text = TextField::create(300, 40);

    explicit Scene(Stage& stage) {
        group->add(back);
        group->add(front);
        stage.add(group);
        circle->graphics().beginFill(0xc02040);
        circle->graphics().lineStyle(3, 0x202020);
        circle->graphics().drawCircle(300, 250, 70);
        circle->setMask(window);
        stage.add(circle);
        stage.add(window);
        translucent->add(filledRect(0, 0, 100, 60, 0x8040c0));
        // Overlaps the first rectangle from 40 to 100 across and 30 to 60 down, where the group's
        // alpha must apply once to the whole.
        translucent->add(filledRect(40, 30, 100, 60, 0x8040c0));
        translucent->setAlpha(0.5);
        translucent->setY(450);
        stage.add(translucent);
        button->setX(300);
        button->setY(600);
        stage.add(button);
        // Mixes Arabic and Latin letters, so the line holds text of both directions.
        text->setText("حروف abc");
        text->setY(700);
        stage.add(text);
    }
};

// One edit to a freshly built scene; what names it in failure messages and also picks the cases
// with extra checks below.
struct Change {
    const char* what;
    std::function<void(Scene&, Stage&)> make;
};

TEST_F(RenderTest, DrawingOnlyChangesGivesTheFullFrame) {
    const std::vector<Change> changes = {
        {"nothing", [](Scene&, Stage&) {}},
        {"a move", [](Scene& s, Stage&) { s.front->setX(150); }},
        {"a rotation", [](Scene& s, Stage&) { s.group->setRotation(10); }},
        {"hidden", [](Scene& s, Stage&) { s.front->setVisible(false); }},
        {"removed", [](Scene& s, Stage&) { s.group->remove(s.back); }},
        {"added far away", [](Scene&, Stage& stage) { stage.add(filledRect(400, 750, 30, 30, 0)); }},
        {"reordered", [](Scene& s, Stage&) { s.group->addAt(s.front, 0); }},
        {"drawn anew",
         [](Scene& s, Stage&) {
             s.back->graphics().clear();
             s.back->graphics().beginFill(0x00ff00);
             s.back->graphics().drawEllipse(0, 0, 100, 300);
         }},
        {"group alpha", [](Scene& s, Stage&) { s.translucent->setAlpha(0.9); }},
        {"alpha to 0", [](Scene& s, Stage&) { s.group->setAlpha(0); }},
        {"mask moved", [](Scene& s, Stage&) { s.window->setX(-60); }},
        {"mask dropped", [](Scene& s, Stage&) { s.circle->setMask(nullptr); }},
        {"button pressed", [](Scene& s, Stage&) { s.button->setPressed(true); }},
        {"text changed", [](Scene& s, Stage&) { s.text->setText("نص آخر"); }},
        {"stage scaled", [](Scene&, Stage& stage) { stage.setScaleX(0.5); }},
    };
    for (double scale : {1.0, 2.0}) {
        for (const auto& change : changes) {
            stage->removeAll();
            Scene scene(*stage);
            // Emptying the stage does not undo its scale, so the last case would otherwise carry
            // over into the round at the next scale.
            stage->setScaleX(1);
            // New renderers for each change, so nothing kept from an earlier case can help or hide
            // a mistake.
            Renderer changed(480, 800, scale), full(480, 800, scale);
            // The first call paints the starting frame. Only the second, after the change, tests
            // partial drawing.
            changed.renderChanges(*stage);
            change.make(scene, *stage);
            PixelRect box = changed.renderChanges(*stage);
            full.render(*stage);
            EXPECT_TRUE(samePixels(changed, full)) << change.what << " at scale " << scale;
            // The returned box must be empty for the case "nothing" and for no other.
            EXPECT_EQ(box.empty(), std::string(change.what) == "nothing") << change.what;
            if (std::string(change.what) == "added far away") {
                // The square is 30 units high, so at scale 2 it covers 60 pixel rows and must stay
                // below 100, far from the 1600 of the full frame.
                EXPECT_LT(box.height, 50 * scale) << "only the rows of the new square";
            }
        }
    }
}

// A steady animation over a still scene: from its second frame on, each frame starts from the
// kept picture of the still shapes beneath the turning one, and must still be the full frame.
TEST_F(RenderTest, AnimationOverKeptStillPartsGivesTheFullFrame) {
    // Each rectangle is offset by 20 and 30 from the one before and measures 120 by 90, so
    // neighbours overlap and their blending depends on the paint order.
    for (int i = 0; i < 20; ++i) {
        stage->add(filledRect(10 + 20 * i, 10 + 30 * i, 120, 90, 0x102030 * (i + 1), 0.6));
    }
    // Drawn around its own origin, so it turns about its centre at (240, 400).
    auto spinner = filledRect(-40, -10, 80, 20, 0xc02020);
    spinner->setX(240);
    spinner->setY(400);
    stage->add(spinner);
    // It covers part of the spinner and is translucent, so it has to be blended anew over each new
    // position although it does not change itself.
    stage->add(filledRect(200, 380, 100, 100, 0x2020c0, 0.5)); // a still shape above it
    for (double scale : {1.0, 2.0}) {
        // Both renderers outlive the frame loop: changed needs its earlier frames to build on,
        // while full paints the whole stage each time as the reference.
        Renderer changed(480, 800, scale), full(480, 800, scale);
        for (int frame = 0; frame < 6; ++frame) {
            // Turns from 0 to 75 degrees in steps of 15, so each frame after the first has
            // something to redraw.
            spinner->setRotation(15.0 * frame);
            changed.renderChanges(*stage);
            full.render(*stage);
            EXPECT_TRUE(samePixels(changed, full)) << "frame " << frame << " at scale " << scale;
        }
    }
}

} // namespace
} // namespace brisalm::test
