// The search for what changed follows the changes, not the tree: an unchanged subtree is not
// looked at, a deep change costs its path, a change under an invisible ancestor costs nothing and
// leaves the display revision alone (the window then draws nothing), and what is drawn is still,
// pixel for pixel, the full frame.
#include "RenderFixture.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "support/Scenes.h"

#include <cmath>
#include <functional>
#include <random>

namespace brisalm::test {
namespace {

// `fanout` to the power `depth` squares of 5 x 5, 64 to a row down the stage, in groups of `fanout`
// and groups of those; `leaves` gets the squares in order.
std::shared_ptr<Container> squareTree(int depth, int fanout, std::vector<std::shared_ptr<Shape>>& leaves) {
    // The list is shared by the whole recursion, so its length is the running number of the next
    // square, whichever group that square falls in. Depth 4 with a fanout of 8 gives 1 + 8 + 64 +
    // 512 = 585 groups above 4,096 squares.
    auto group = Container::create();
    for (int i = 0; i < fanout; ++i) {
        if (depth > 1) {
            group->add(squareTree(depth - 1, fanout, leaves));
            continue;
        }
        int n = static_cast<int>(leaves.size());
        leaves.push_back(filledRect(0, 0, 5, 5, 0x204080 + (n % 7) * 0x101000));
        // Square 2000 has column 2000 % 64 = 16 and row 2000 / 64 = 31, so it lies at x 117, y
        // 222. The step of 7 leaves 2 blank pixels between squares, and 64 rows of them end at y
        // 451, inside the stage.
        leaves.back()->setX(5 + (n % 64) * 7);
        leaves.back()->setY(5 + (n / 64) * 7);
        group->add(leaves.back());
    }
    return group;
}

// The rows of `box` hold the stage box `b` (at scale 1).
::testing::AssertionResult coversRows(const PixelRect& box, const Bounds& b) {
    // Rounding outwards counts a pixel row that the bounds touch only in part. Columns are not
    // compared, and a box without height fails for bounds that have some.
    if (box.y <= std::floor(b.top) && box.y + box.height >= std::ceil(b.bottom())) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rows " << box.y << " to " << box.y + box.height << " miss " << b.top << " to " << b.bottom();
}

// One step of a table-driven test: `make` applies the change and `what` names it in failure
// messages.
struct Change {
    const char* what;
    std::function<void()> make;
};

TEST_F(RenderTest, ADeepChangeLooksAtItsPathAndAnUnchangedFrameAtNothing) {
    std::vector<std::shared_ptr<Shape>> leaves;
    stage->add(squareTree(4, 8, leaves)); // 4,096 squares
    // `changes` keeps its image from one frame to the next and repaints parts of it, while `full`
    // paints the whole stage and serves as the reference.
    Renderer changes(480, 800, 1), full(480, 800, 1);
    changes.renderChanges(*stage);
    // With the stage and the 585 groups there are 4,682 objects, so a walk over the whole tree
    // counts more visits than there are squares.
    EXPECT_GT(changes.lastDamageVisits(), leaves.size()) << "the first frame looks at everything";
    EXPECT_TRUE(changes.renderChanges(*stage).empty());
    EXPECT_EQ(changes.lastDamageVisits(), 1u) << "nothing changed: only the root is looked at";

    // In base 8, 2000 is 3720: fourth group, eighth group in it, third in that, first square. The
    // path therefore passes through groups on four levels.
    auto leaf = leaves[2000];
    Bounds before = leaf->getBounds(nullptr);
    // The square goes from x 117 to 120 and now ends at 125, one pixel over its neighbour, which
    // starts at 124. The repaint has to draw that unchanged neighbour again, in the right order,
    // to match the full frame.
    leaf->setX(leaf->x() + 3);
    PixelRect box = changes.renderChanges(*stage);
    full.render(*stage);
    EXPECT_TRUE(samePixels(changes, full));
    // The stage, the tree's root, and the eight parts of each of the four groups on the way down.
    EXPECT_LE(changes.lastDamageVisits(), 2u + 4 * 8);
    // The move is sideways, so the old bounds give the rows for the new place too: 222 to 227. The
    // limit of 15 leaves room for a margin but not for a repaint of the whole block of squares.
    EXPECT_TRUE(coversRows(box, before));
    EXPECT_LT(box.height, 15) << "only the rows of the square";
}

// What lies in the hidden group: a shape, a text, a nested group, a clip of two frames.
struct HiddenGroup {
    std::shared_ptr<Container> group = Container::create();
    std::shared_ptr<Shape> shape = filledRect(20, 500, 80, 40, 0xc02040);
    std::shared_ptr<TextField> text = TextField::create(200, 40);
    std::shared_ptr<Container> nested = Container::create();
    std::shared_ptr<Shape> inner = filledRect(300, 520, 60, 60, 0x20a040);
    std::shared_ptr<Clip> clip;

    // The parts lie at y 480 and below, clear of the 512 squares the test puts above them, which
    // end at y 59. The group is hidden before it joins the stage, so its contents are not visible
    // in the first frame.
    HiddenGroup() {
        auto timeline = test::timeline(2);
        timeline->placements = {
            test::placement([] { return filledRect(150, 600, 50, 50, 0x4040c0); }, "a", 1, 1, 1),
            test::placement([] { return filledRect(150, 700, 50, 50, 0xc0c040); }, "b", 2, 2, 2)};
        clip = Clip::create(timeline);
        group->add(shape);
        text->setText("مخفي");
        text->setY(560);
        group->add(text);
        nested->add(inner);
        group->add(nested);
        group->add(clip);
        clip->start();
        // A stopped clip stays on its frame until the test calls gotoAndStop, so no frame change
        // can come from playback.
        clip->stop();
        group->setVisible(false);
    }
};

TEST_F(RenderTest, ChangesUnderAnInvisibleAncestorAreNotLookedAtNorDrawnUntilItIsShown) {
    std::vector<std::shared_ptr<Shape>> leaves;
    stage->add(squareTree(3, 8, leaves));
    HiddenGroup hidden;
    stage->add(hidden.group);
    Renderer changes(480, 800, 1), full(480, 800, 1);
    // The first frame has to be drawn before the revision is noted; it is the baseline that the
    // hidden changes are measured against.
    changes.renderChanges(*stage);
    unsigned long revision = displayRevision();
    // The steps run in this order on the same objects and add up. By the last one, `inner` has
    // already been removed from `nested`, so the shape gets a mask that has no parent.
    const std::vector<Change> unseen = {
        {"moved", [&] { hidden.shape->setX(40); }},
        {"redrawn",
         [&] {
             hidden.shape->graphics().clear();
             hidden.shape->graphics().beginFill(0x00ff00);
             hidden.shape->graphics().drawEllipse(0, 480, 120, 90);
         }},
        {"text changed", [&] { hidden.text->setText("ظاهر"); }},
        {"a child added", [&] { hidden.nested->add(filledRect(380, 500, 40, 40, 0x808000)); }},
        {"a child removed", [&] { hidden.nested->remove(hidden.inner); }},
        {"alpha", [&] { hidden.nested->setAlpha(0.5); }},
        {"a nested object hidden and shown",
         [&] {
             hidden.text->setVisible(false);
             hidden.text->setVisible(true);
         }},
        {"the clip's frame", [&] { hidden.clip->gotoAndStop(2); }},
        {"masked there", [&] { hidden.shape->setMask(hidden.inner); }},
    };
    for (const auto& change : unseen) {
        // The revision is compared with the one value taken before the loop, so it may not move at
        // any step. The renderer is called even so, to show that it finds nothing on its own
        // account. One visit means that not even the stage counts as changed, or its two children
        // would be looked at as well.
        change.make();
        EXPECT_EQ(displayRevision(), revision) << change.what << ": the window would draw";
        EXPECT_TRUE(changes.renderChanges(*stage).empty()) << change.what;
        EXPECT_EQ(changes.lastDamageVisits(), 1u) << change.what;
    }
    // None of the steps above has been drawn yet. Showing the group must bring out their sum at
    // once, so a change that was forgotten while hidden would appear here as a difference from the
    // full frame.
    hidden.group->setVisible(true);
    EXPECT_NE(displayRevision(), revision);
    PixelRect box = changes.renderChanges(*stage);
    full.render(*stage);
    EXPECT_TRUE(samePixels(changes, full));
    EXPECT_TRUE(coversRows(box, hidden.group->getBounds(nullptr))) << "shown again, it is drawn whole";
}

TEST_F(RenderTest, AClipsMoveToAnotherFrameDamagesWhatItDropsAndWhatItMakes) {
    std::vector<std::shared_ptr<Shape>> leaves;
    stage->add(squareTree(3, 8, leaves));
    auto timeline = test::timeline(2);
    // The kept shape stays on the clip in both frames but moves to x 200 in the second, so the
    // damage includes a part that neither appears nor goes away.
    Keyframe moved{2, 200, 0};
    auto kept = test::placement([] { return filledRect(0, 300, 60, 30, 0x208020); }, "kept", 0, 1, 2);
    kept.keyframes.push_back(moved);
    timeline->placements = {
        kept, test::placement([] { return filledRect(20, 100, 100, 40, 0xc02020); }, "a", 1, 1, 1),
        test::placement([] { return filledRect(300, 600, 100, 40, 0x2020c0); }, "b", 2, 2, 2)};
    auto clip = Clip::create(timeline);
    stage->add(clip);
    clip->start();
    clip->stop();
    Renderer changes(480, 800, 1), full(480, 800, 1);
    changes.renderChanges(*stage);
    // Going to 2, back to 1 and to 2 again tests the jump in both directions, and a return to a
    // frame whose parts were dropped earlier.
    for (int frame : {2, 1, 2}) {
        // The bounds are read before the jump because the dropped shape no longer counts in them
        // afterwards. Frame 1 fills rows 100 to 330 and frame 2 rows 300 to 640, so the repaint
        // has to span 100 to 640.
        Bounds before = clip->getBounds(nullptr);
        clip->gotoAndStop(frame);
        PixelRect box = changes.renderChanges(*stage);
        full.render(*stage);
        EXPECT_TRUE(samePixels(changes, full)) << "frame " << frame;
        EXPECT_TRUE(coversRows(box, before)) << "frame " << frame << ": what it dropped";
        EXPECT_TRUE(coversRows(box, clip->getBounds(nullptr))) << "frame " << frame << ": what it made";
        // The bound of 6 leaves no room for the insides of the square tree, whose root may be
        // looked at but not its eight groups.
        EXPECT_LE(changes.lastDamageVisits(), 1u + 2 + 3) << "the stage, its parts, the clip's parts";
    }
}

// A shape masked by a window that lies in another branch, a picture masked by a group of two
// shapes, and a shape masked by a mask inside a hidden group.
struct MaskScene {
    std::shared_ptr<Container> holder = Container::create();
    std::shared_ptr<Shape> window = filledRect(100, 100, 150, 150, 0);
    std::shared_ptr<Shape> masked = filledRect(50, 50, 300, 300, 0xc02040);
    std::shared_ptr<Container> frame = Container::create();
    std::shared_ptr<Shape> frameLeft = filledRect(20, 420, 60, 120, 0);
    std::shared_ptr<Shape> picture = filledRect(0, 400, 400, 160, 0x2080c0);
    std::shared_ptr<Container> hidden = Container::create();
    std::shared_ptr<Shape> hiddenMask = filledRect(100, 600, 100, 100, 0);
    std::shared_ptr<Shape> other = filledRect(50, 580, 300, 150, 0x40a040);

    // The masks are put in different branches from what they mask, so a change to a mask reaches
    // the masked shape by way of the mask link and not through a common group below the stage.
    explicit MaskScene(Stage& stage) {
        holder->add(window);
        stage.add(holder);
        auto group = Container::create();
        group->add(masked);
        stage.add(group);
        masked->setMask(window);
        frame->add(frameLeft);
        frame->add(filledRect(200, 420, 60, 120, 0));
        stage.add(frame);
        stage.add(picture);
        picture->setMask(frame);
        hidden->add(hiddenMask);
        // Hiding this group does not make its contents irrelevant: `other` is visible and takes
        // its outline from `hiddenMask`. Changes in here must therefore move the display revision,
        // unlike those in the hidden group of the earlier test.
        hidden->setVisible(false);
        stage.add(hidden);
        stage.add(other);
        other->setMask(hiddenMask);
    }
};

TEST_F(RenderTest, MaskChangesAreDrawnWhereverTheMaskLies) {
    // The steps take the scene as a parameter because a new one is built for each of them, so
    // unlike the hidden changes above they do not add up.
    const std::vector<std::pair<const char*, std::function<void(MaskScene&)>>> changes = {
        {"the mask moved", [](MaskScene& s) { s.window->setX(40); }},
        {"the mask's parent moved, in another branch", [](MaskScene& s) { s.holder->setY(60); }},
        {"a part of a mask group redrawn",
         [](MaskScene& s) {
             // The ellipse spans x 10 to 160 and y 400 to 550, beyond the old rectangle of 20 to
             // 80 by 420 to 540, so it uncovers parts of the picture that were masked away before.
             s.frameLeft->graphics().clear();
             s.frameLeft->graphics().beginFill(0);
             s.frameLeft->graphics().drawEllipse(10, 400, 150, 150);
         }},
        {"a part of a mask group hidden", [](MaskScene& s) { s.frameLeft->setVisible(false); }},
        {"a mask under a hidden group moved", [](MaskScene& s) { s.hiddenMask->setX(-50); }},
        {"the hidden group of a mask moved", [](MaskScene& s) { s.hidden->setX(120); }},
        {"the mask taken off", [](MaskScene& s) { s.picture->setMask(nullptr); }},
        {"another mask put on", [](MaskScene& s) { s.masked->setMask(s.hiddenMask); }},
    };
    for (const auto& [what, make] : changes) {
        // The stage outlives the scenes and still holds the objects of the previous round, so they
        // have to go before the next scene is built.
        stage->removeAll();
        MaskScene scene(*stage);
        Renderer changed(480, 800, 1), full(480, 800, 1);
        changed.renderChanges(*stage);
        unsigned long revision = displayRevision();
        make(scene);
        EXPECT_NE(displayRevision(), revision) << what << ": the window would not draw";
        changed.renderChanges(*stage);
        full.render(*stage);
        EXPECT_TRUE(samePixels(changed, full)) << what;
    }
}

// A scene of groups, a hidden group, masks near and far, a translucent group, two buttons sharing
// their down state, a clip and a text; random changes to it, drawn as the window host draws (only
// when the display revision moved, only what changed), must give the full frame every time.
struct RandomScene {
    std::vector<std::shared_ptr<Shape>> shapes;
    std::vector<std::shared_ptr<Container>> groups;
    std::vector<std::shared_ptr<Button>> buttons;
    std::shared_ptr<Clip> clip;
    std::shared_ptr<TextField> text = TextField::create(200, 40);

    explicit RandomScene(Stage& stage) {
        // Groups 0 to 2 go on the stage and groups 3 to 5 inside them, in that order. Shape i of
        // group g has index 5 * g + i, so shapes[27] is the third shape of group 5.
        for (int g = 0; g < 6; ++g) {
            groups.push_back(Container::create());
            for (int i = 0; i < 5; ++i) {
                shapes.push_back(
                    filledRect(20 + 70 * i, 20 + 120 * g, 60, 50, 0x203040 * (i + 1) + 0x10 * g));
                groups.back()->add(shapes.back());
            }
            (g < 3 ? static_cast<Container&>(stage) : *groups[g - 3]).add(groups.back());
        }
        // This also hides group 4, which lies inside group 1 and gets a mask from group 3 below.
        // Likewise the alpha of group 2 applies to group 5, with its clip and the mask shapes[27].
        groups[1]->setVisible(false);
        groups[2]->setAlpha(0.6);
        shapes[3]->setMask(shapes[27]); // a mask in another branch
        groups[4]->setMask(shapes[18]);
        auto shared = filledRect(0, 0, 90, 30, 0x606060);
        for (int b = 0; b < 2; ++b) {
            buttons.push_back(Button::create(filledRect(0, 0, 90, 30, 0x40c040), shared));
            buttons.back()->setX(370);
            buttons.back()->setY(100 + 200 * b);
            stage.add(buttons.back());
        }
        // Being in the list lets the random changes move, redraw, mask or remove the state that
        // both buttons use.
        shapes.push_back(std::static_pointer_cast<Shape>(shared));
        auto timeline = test::timeline(2);
        timeline->placements = {
            test::placement([] { return filledRect(0, 0, 40, 40, 0xa02080); }, "a", 1, 1, 1),
            test::placement([] { return filledRect(0, 50, 40, 40, 0x2080a0); }, "b", 2, 2, 2)};
        clip = Clip::create(timeline);
        clip->setX(420);
        clip->setY(500);
        groups[5]->add(clip);
        clip->start();
        clip->stop();
        text->setText("حرف");
        text->setY(740);
        stage.add(text);
    }

    // Masks are held strongly: a shape that masks itself, or two that mask each other, would
    // hold themselves alive.
    ~RandomScene() {
        // change() sets masks on members of these two lists and on nothing else, so clearing both
        // lists breaks every such cycle, including for objects that have left the stage.
        for (const auto& shape : shapes) {
            shape->setMask(nullptr);
        }
        for (const auto& group : groups) {
            group->setMask(nullptr);
        }
    }
    // A copy would share the same display objects, and its destructor would strip the masks from
    // the scene still in use.
    RandomScene(const RandomScene&) = delete;
    RandomScene& operator=(const RandomScene&) = delete;

    // One random change; says which.
    std::string change(std::mt19937& random) {
        // The lambda returns a copy of the shared pointer, so the picked object stays alive while
        // it is taken out of its parent.
        auto pick = [&random](auto& list) { return list[random() % list.size()]; };
        auto shape = pick(shapes);
        auto group = pick(groups);
        switch (random() % 13) {
        case 0:
            // The generator yields unsigned numbers, so the cast comes before the subtraction: 10
            // becomes -30 instead of wrapping round to a huge value. The range is -40 to 39.
            shape->setX(static_cast<double>(random() % 80) - 40);
            return "move a shape";
        case 1:
            group->setY(static_cast<double>(random() % 60) - 30);
            return "move a group";
        case 2:
            (random() % 2 ? static_cast<DisplayObject&>(*shape) : *group).setVisible(random() % 3 != 0);
            return "visibility";
        case 3:
            group->setAlpha(random() % 2 ? 1.0 : 0.5);
            return "a group's alpha";
        case 4:
            shape->graphics().clear();
            // The factor runs from 1 to 15, which gives greys from 0x101010 to 0xf0f0f0, never the
            // white of the background.
            shape->graphics().beginFill(0x101010 * (random() % 15 + 1));
            shape->graphics().drawEllipse(static_cast<double>(random() % 400),
                                          static_cast<double>(random() % 700), 60, 40);
            return "redraw a shape";
        case 5:
            group->addAt(shape, random() % 3); // the buttons' shared state too: drawn twice then
            return "move a shape to a group";
        case 6:
            // An earlier step may have removed the shape already, and then there is no parent and
            // nothing to do. A removed shape stays in the list, can be added again and can still
            // be picked as a mask.
            if (auto parent = shape->parent()) {
                parent->remove(shape);
            }
            return "remove a shape";
        case 7:
            group->setMask(random() % 2 ? nullptr : pick(shapes));
            return "a group's mask";
        case 8:
            shape->setMask(random() % 2 ? nullptr : pick(shapes));
            return "a shape's mask";
        case 9: {
            auto button = pick(buttons);
            button->setPressed(!button->pressed());
            return "a button";
        }
        case 10:
            clip->gotoAndStop(clip->currentFrame() == 1 ? 2 : 1);
            return "the clip's frame";
        case 11: {
            auto into = pick(groups);
            // Walks from the target up to the root and gives up if it meets the group to be moved.
            // With group 3 inside group 0, moving 0 into 3 is refused at the second step; it would
            // close a loop of parents, and this walk would never end.
            for (auto above = into; above; above = above->parent()) {
                if (above == group) {
                    return "no move of a group into itself";
                }
            }
            into->add(group);
            return "move a group to another";
        }
        default:
            // The pick may equal the present text, so a step can also be one that changes nothing.
            text->setText(random() % 2 ? "حرف" : "كلمة");
            return "the text";
        }
    }
};

// Drawn as the window host draws (only when the display revision moved), or at every frame, which
// counts changes from other passes; at scales that make edges fall on fractions of pixels too.
TEST_F(RenderTest, RandomChangesDrawnOnlyWhereTheyChangeGiveTheFullFrame) {
    struct Run {
        double scale;
        bool everyFrame;
        unsigned seed;
    };
    for (Run run : {Run{1, false, 16}, Run{1, true, 17}, Run{1.5, false, 18}, Run{2, true, 19}}) {
        stage->removeAll();
        RandomScene scene(*stage);
        std::mt19937 random(run.seed);
        Renderer changes(480, 800, run.scale), full(480, 800, run.scale);
        changes.renderChanges(*stage);
        unsigned long shown = displayRevision();
        for (int frame = 0; frame < 200; ++frame) {
            std::string made;
            // One to three changes fall between two frames, so they can interact before being
            // drawn, such as a shape that is moved and then removed.
            for (int k = 1 + static_cast<int>(random() % 3); k > 0; --k) {
                made += scene.change(random) + "; ";
            }
            // When the revision has not moved, the old image is kept and still has to equal the
            // full frame below. That is how a visible change that failed to move the revision is
            // caught.
            if (run.everyFrame || displayRevision() != shown) {
                shown = displayRevision();
                changes.renderChanges(*stage);
            }
            full.render(*stage);
            // An assertion that ends the test is used because a wrong pixel may persist in the
            // kept image and make later frames fail too. The message lists the changes of the
            // first bad frame.
            ASSERT_TRUE(samePixels(changes, full))
                << "seed " << run.seed << ", frame " << frame << " at scale " << run.scale << ": " << made;
        }
    }
}

} // namespace
} // namespace brisalm::test
