/*
 * Checks the motion of IOSScrollArea by driving a headless stage step by step and comparing
 * positions and velocities with worked numbers. A press inside the window arms a drag, frame ticks
 * carry the content after the pointer, and the release turns the last steps into a velocity for a
 * glide, which the momentum timer runs until the area is idle. Glide tests start that last phase
 * directly, Release tests reach it through the pointer, and the rest cover refused set-up, child
 * order and listeners. Content y is 0 at its start and falls to -600 at its end in the tall scene.
 */
#include "ScrollFixture.h"
#include "runtime/display/Shape.h"
#include "runtime/stage/Stage.h"
#include "scroll/ListHolder.h"

#include <cmath>

namespace brisalm::scroll {
namespace {

using Axis = IOSScrollArea::Axis;
using State = IOSScrollArea::State;

// Period of the momentum timer in milliseconds. It is separate from the frame tick, so glides are
// advanced by time and drags by driver.tick().
constexpr double momentumMs = 8.3;

// Positions and velocities after each momentum tick of a glide along y, until it stops.
struct GlideRun {
    // Index n holds the reading after tick n + 1, so position[5] belongs to the sixth tick.
    std::vector<double> position{};
    std::vector<double> velocity{};
    int ticks() const { return static_cast<int>(position.size()); }
};

struct Glide : ScrollScene {
    void SetUp() override {
        ScrollScene::SetUp();
        show("tall"); // start 0, end -600, middle -300
    }

    // Observes each momentum tick halfway through its period, so rounding of the clock never
    // merges two ticks or splits one.
    GlideRun observe(int limit = 500) {
        GlideRun run;
        const double start = now();
        for (int tick = 1; tick <= limit && area()->state() == State::Gliding; ++tick) {
            // The target time is reckoned from the fixed start, not from the last step, so
            // rounding does not add up: tick 1 is read at 12.45 ms, tick 2 at 20.75 ms.
            driver.advance(start + momentumMs * (tick + 0.5) - now());
            run.position.push_back(content()->y());
            run.velocity.push_back(area()->velocity(Axis::Y));
        }
        return run;
    }

    // A new holder, content at its start.
    void fresh() {
        // The detour through another frame replaces the holder, so no position, velocity or state
        // of the last run carries over.
        show("fits");
        show("tall");
    }

    // Places the content directly, outside the range if the case wants it, and glides along y
    // only. No time passes between glide() and observe(), so the first reading falls after exactly
    // one momentum tick.
    GlideRun glideFrom(double y, double velocity) {
        content()->setY(y);
        area()->glide(0, velocity);
        return observe();
    }
};

TEST_F(Glide, WorkedExamplesComeOutToTheDigit) {
    struct Case {
        const char* what;
        double from;
        double velocity;
        int ticks;
        double end;
        double lastVelocity;
    };
    // Inside the range friction takes 0.276 off the speed before each step. From -12 the velocity
    // reaches -12 + 44 * 0.276 = 0.144 at tick 44, where its sign has turned and the glide ends;
    // that last step still counts, giving -200 - 528 + 273.24 = -454.76.
    const Case cases[] = {
        {"flick upward inside the range", -200, -12, 44, -454.76, 0.144},
        {"released 60 past the start, still", 60, 0, 7, 0, -12.88},
        {"released 50 past the end, still", -650, 0, 7, -600, 12.88},
        {"past the end, moving back in", -650, 4, 61, -185.2, 0},
        {"hard flick toward the start", -100, 30, 21, 0, 0},
    };
    for (const Case& c : cases) {
        fresh();
        const GlideRun run = glideFrom(c.from, c.velocity);
        EXPECT_EQ(run.ticks(), c.ticks) << c.what;
        ASSERT_FALSE(run.position.empty()) << c.what;
        EXPECT_NEAR(run.position.back(), c.end, 0.005) << c.what;
        // A lastVelocity of 0 in the table means that the final velocity is not compared, not that
        // it has to be 0.
        if (c.lastVelocity != 0) {
            EXPECT_NEAR(run.velocity.back(), c.lastVelocity, 0.0005) << c.what;
        }
        EXPECT_EQ(area()->state(), State::Idle) << c.what;
    }
}

TEST_F(Glide, ASpringPullsHarderEveryTickAndSnapsOntoTheEnd) {
    const GlideRun start = glideFrom(60, 0);
    ASSERT_EQ(start.ticks(), 7);
    // Past an end the pull adds 1.84 to the speed at each tick, so the content accelerates back:
    // -1.84, -3.68 and so on.
    for (int tick = 1; tick <= 6; ++tick) {
        EXPECT_NEAR(start.velocity[tick - 1], -1.84 * tick, 1e-9) << tick;
    }
    // Six steps bring the content from 60 to 21.36, and the seventh, of -12.88, would leave it at
    // 8.48. The recorded position is 0 instead, so the snap happens within that same tick.
    EXPECT_NEAR(start.position[5] + start.velocity[6], 8.48, 0.005) << "where the seventh step lands";
    EXPECT_EQ(start.position[6], 0);

    fresh();
    const GlideRun end = glideFrom(-650, 0);
    ASSERT_EQ(end.ticks(), 7);
    // The mirrored run would land 1.52 inside the range, since -650 + 51.52 = -598.48, and is put
    // on -600 as well.
    EXPECT_NEAR(end.position[5] + end.velocity[6], -598.48, 0.005);
    EXPECT_EQ(end.position[6], -600);
}

// Unlike the release at rest, this one has a starting speed of 4. Tick 5 leaves it at -602.4 and
// tick 6 adds 4 + 6 * 1.84 = 15.04, reaching -587.36, from where it coasts on instead of stopping
// at -600.
TEST_F(Glide, ContentReleasedPastTheEndTowardTheRangeEntersItUnsnapped) {
    const GlideRun run = glideFrom(-650, 4);
    ASSERT_GE(run.ticks(), 6);
    EXPECT_LT(run.position[4], -600);
    EXPECT_GE(run.position[5], -600) << "enters at the sixth tick";
    EXPECT_NEAR(run.velocity[5], 15.04, 1e-9);
    EXPECT_NEAR(run.velocity[6], 15.04 - 0.276, 1e-9) << "then only friction";
}

// The division by 1.84 happens once, at the tick after the crossing; from then on the velocity
// only loses 1.84 a tick. It runs 13.864, 12.024 and down to 0.984 at tick 12, which carries the
// content from 17.24 to about 76.6. Dividing at every tick would turn it near 38.
TEST_F(Glide, AHardFlickIsDividedPastTheStartAndTurnsBack) {
    const GlideRun run = glideFrom(-100, 30);
    ASSERT_EQ(run.ticks(), 21);
    EXPECT_LE(run.position[2], 0);
    EXPECT_GT(run.position[3], 0) << "crosses the start at the fourth tick";
    EXPECT_NEAR(run.velocity[3], 28.896, 1e-9);
    EXPECT_NEAR(run.velocity[4], 28.896 / 1.84 - 1.84, 1e-9);
    const double turn = *std::max_element(run.position.begin(), run.position.end());
    EXPECT_NEAR(turn, 76.6, 0.05);
    EXPECT_EQ(run.position.back(), 0);
}

TEST_F(Glide, APressAnywhereStopsTheGlide) {
    content()->setY(-200);
    area()->glide(0, -12);
    // Three and a half periods let three momentum ticks pass, so the press interrupts a glide that
    // is really under way.
    driver.advance(momentumMs * 3.5);
    driver.press({460, 780}); // outside the window
    EXPECT_EQ(area()->state(), State::Idle);
    const double stopped = content()->y();
    driver.release({460, 780});
    driver.advance(500);
    EXPECT_EQ(content()->y(), stopped);
}

TEST_F(Glide, APressSnapsContentPastItsStartButLeavesItPastItsEnd) {
    // Writing y on the content itself does not tell the indicator, so the thumb still stands where
    // it was and has never been shown.
    content()->setY(60);
    const double thumbY = thumb()->y();
    driver.press({460, 780});
    EXPECT_EQ(content()->y(), 0);
    EXPECT_EQ(thumb()->y(), thumbY) << "the snap does not go through the setter";
    EXPECT_EQ(thumb()->alpha(), 0);
    driver.release({460, 780});

    content()->setY(-650);
    driver.press({460, 780});
    EXPECT_EQ(content()->y(), -650);
    driver.release({460, 780});
    driver.advance(500);
    EXPECT_EQ(content()->y(), -650) << "a press outside arms no drag, so no release springs it";
}

struct Release : ScrollScene {
    void SetUp() override {
        ScrollScene::SetUp();
        show("tall");
    }
};

// The pointer's steps of a drag from y = 300 down the window's middle, one a tick; the velocity
// that the release measures and hands to the glide.
TEST_F(Release, VelocityIsTheMeanOfTheLastTwoStepsAboveTheThreshold) {
    struct Case {
        const char* what;
        std::vector<double> ys;
        double velocity;
    };
    // The velocity is the mean of the last two per-tick steps, with 0 for a missing one: a single
    // step of -20 gives -10, and steps of -10, -30, -50 give -40. A mean of size 3 is kept, while
    // 2.9 becomes 0.
    const Case cases[] = {
        {"press and release within one tick", {}, 0},
        {"one tick of drag: half the step", {280}, -10},
        {"mean of the last two of three", {290, 260, 210}, -40},
        {"mean 2.9: below the threshold", {297.1, 294.2}, 0},
        {"mean 3: kept", {297, 294}, -3},
    };
    for (const Case& c : cases) {
        show("fits");
        show("tall");
        drag(150, 300, c.ys);
        // Read straight after the release, before the clock moves, so no momentum tick has changed
        // the velocity yet.
        EXPECT_NEAR(area()->velocity(Axis::Y), c.velocity, 1e-9) << c.what;
        EXPECT_EQ(area()->state(), State::Gliding) << c.what << ": a timer runs for every scrolled axis";
    }
}

TEST_F(Release, AZeroVelocityInsideTheRangeStopsAtTheFirstTickWithoutAMove) {
    drag(150, 300, {});
    driver.advance(momentumMs * 1.5);
    EXPECT_EQ(area()->state(), State::Idle);
    EXPECT_EQ(content()->y(), 0);
}

TEST_F(Release, VelocityIsHalvedWhenTheContentIsPastAnEnd) {
    // Steps +60 (inside the range, no resistance) and then -30 (half the overshoot): mean 15,
    // released 30 past the start.
    drag(150, 200, {260, 260});
    EXPECT_EQ(content()->y(), 30);
    EXPECT_NEAR(area()->velocity(Axis::Y), 7.5, 1e-9);
}

TEST_F(Release, TheDragFollowsTheFingerInsideTheRange) {
    driver.press({150, 300});
    EXPECT_EQ(area()->state(), State::Dragging);
    for (double y : {250.0, 170.0, 100.0}) {
        driver.move({150, y});
        driver.tick();
        EXPECT_EQ(content()->y(), y - 300);
    }
    // Half opacity is what the indicator gets each time the drag reports a new position to it.
    EXPECT_EQ(thumb()->alpha(), 0.5);
    driver.release({10, 790}); // anywhere on the stage
    EXPECT_EQ(area()->state(), State::Gliding);
}

// While the content is past an end, each tick places it at the finger's position less half the
// current overshoot. With the finger at 90 that is y = 90 - y / 2, which gives 90, 45, 67.5 and
// settles where both sides agree, at 60.
TEST_F(Release, ResistanceSettlesAtTwoThirdsOfTheOvershoot) {
    driver.press({150, 200});
    driver.move({150, 290}); // the finger alone would pull the content 90 past the start
    std::vector<double> positions;
    // The distance from 60 halves at each tick, starting at 30, so 40 ticks bring it well below
    // the tolerance of 1e-9.
    for (int tick = 0; tick < 40; ++tick) {
        driver.tick();
        positions.push_back(content()->y());
    }
    EXPECT_EQ(positions[0], 90);
    EXPECT_EQ(positions[1], 45);
    EXPECT_EQ(positions[2], 67.5) << "swings from one side to the other";
    EXPECT_NEAR(positions.back(), 60, 1e-9);

    driver.move({150, 200 - 690}); // and 90 past the end at -600
    for (int tick = 0; tick < 60; ++tick) {
        driver.tick();
    }
    EXPECT_NEAR(content()->y(), -600 - 60, 1e-9);
}

TEST_F(Release, PressesOutsideTheWindowArmNoDrag) {
    // The first two points lie one unit beyond the right and bottom edges of the 300 x 400 window.
    for (Point outside : {Point{301, 200}, Point{150, 401}, Point{460, 780}}) {
        driver.press(outside);
        EXPECT_EQ(area()->state(), State::Idle) << outside.x << "," << outside.y;
        driver.move({outside.x, outside.y - 100});
        driver.tick(3);
        driver.release({outside.x, outside.y - 100});
        EXPECT_EQ(content()->y(), 0);
    }
}

TEST_F(Release, ASecondPressBeforeTheReleaseRearmsFromWhereTheContentStands) {
    driver.press({150, 300});
    driver.move({150, 200});
    driver.tick();
    ASSERT_EQ(content()->y(), -100);
    // The new press takes y = 350 and content at -100 as its reference, so moving to 330 gives
    // -120. With the first press still as reference the content would go to +30.
    driver.press({150, 350}); // the host lost a release: one pointer only
    driver.move({150, 330});
    driver.tick();
    EXPECT_EQ(content()->y(), -120);
    driver.release({150, 330});
    EXPECT_EQ(area()->state(), State::Gliding);
}

// Shows no scene of its own; each test picks the holder it needs.
struct SetUpErrors : ScrollScene {};

TEST_F(SetUpErrors, TypeOutsideOneToThreeIsRefusedAndKept) {
    show("tall");
    for (int bad : {0, 4, -1}) {
        // A refusal comes back as a returned error, not as an exception, and the type set earlier
        // stays in force.
        auto error = area()->setType(bad);
        ASSERT_TRUE(error) << bad;
        EXPECT_EQ(error->message, "Type must be 1, 2, or 1 | 2 (eg. 3)");
        EXPECT_EQ(area()->type(), IOSScrollArea::VERTICAL);
    }
    EXPECT_FALSE(area()->setType(3));
    EXPECT_EQ(area()->type(), 3);
}

TEST_F(SetUpErrors, AContentNameThatNamesNothingAttachesNothing) {
    // The fixture's content() and thumb() find nothing in this scene, so the test looks the
    // content up by its real name, list.
    show("unnamed");
    ASSERT_TRUE(area());
    EXPECT_FALSE(area()->item());
    EXPECT_FALSE(area()->thumbV());
    auto error = area()->setItem("nothing");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "nothing is not a valid display object.");
    drag(150, 300, {200, 100}); // the holder stands still
    EXPECT_EQ(driver.find("holder.list")->y(), 0);
    EXPECT_EQ(area()->state(), State::Idle);
}

// Content of 300 in a window of 400 leaves no room to scroll. The release therefore starts no
// timer, although in the tall scene even a release without movement does.
TEST_F(SetUpErrors, ContentNoLongerThanTheWindowNeverMoves) {
    show("fits");
    drag(150, 300, {250, 150, 50});
    EXPECT_EQ(content()->y(), 0);
    EXPECT_EQ(area()->state(), State::Idle) << "nothing to glide";
    EXPECT_EQ(thumb()->alpha(), 0) << "the indicator never shows";
    content()->setY(30);
    driver.press({460, 780});
    EXPECT_EQ(content()->y(), 30) << "no snap either";
}

struct Attach : ScrollScene {};

// Child order is drawing order, with index 0 at the bottom.
TEST_F(Attach, TheMaskLiesAboveTheContentAndTheIndicatorBelowTheArea) {
    show("tall");
    auto holder = std::dynamic_pointer_cast<ListHolder>(driver.find("holder"));
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->area(), area());
    ASSERT_EQ(holder->numChildren(), 4u);
    EXPECT_EQ(holder->childAt(0), content());
    EXPECT_EQ(holder->childAt(1), content()->mask());
    EXPECT_EQ(holder->childAt(2), thumb());
    EXPECT_EQ(holder->childAt(3), area());
    EXPECT_EQ(thumb()->name(), "thumbV");
    EXPECT_FALSE(area()->thumbH());
    Bounds window = content()->mask()->getBounds(nullptr);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.width, 300);
    EXPECT_EQ(window.height, 400);
    EXPECT_EQ(area()->scaleY(), 1);
    EXPECT_EQ(area()->height(), 400);
    EXPECT_FALSE(area()->childAt(0)->visible()) << "the placeholder";
    // The content is 1000 high and would reach y = 500, so only the mask can make this hit test
    // fail.
    EXPECT_FALSE(content()->hitTestPoint({150, 500})) << "masked below the window";
}

// Builds its own parent, since the scene's holders scroll vertically only. The type is set before
// the item, so both indicators exist once the content is attached.
TEST_F(Attach, BothAxesMakeTheHorizontalIndicatorFirstAndDragAlongBoth) {
    show("tall");
    auto parent = Clip::create();
    driver.root()->add(parent);
    auto strip = Shape::create();
    strip->graphics().beginFill(0x888888);
    strip->graphics().drawRect(0, 0, 1000, 1000);
    parent->add(strip);
    auto area = IOSScrollArea::create();
    auto placeholder = Shape::create();
    placeholder->graphics().beginFill(0);
    placeholder->graphics().drawRect(0, 0, 300, 200);
    area->add(placeholder);
    parent->add(area);
    area->start();
    ASSERT_FALSE(area->setType(IOSScrollArea::VERTICAL | IOSScrollArea::HORIZONTAL));
    area->setItem(strip);

    ASSERT_EQ(parent->numChildren(), 5u);
    EXPECT_EQ(parent->childAt(2), area->thumbH());
    EXPECT_EQ(parent->childAt(3), area->thumbV());
    EXPECT_EQ(parent->childAt(4), area);
    const auto& h = *area->thumbH();
    EXPECT_EQ(h.name(), "thumbH");
    EXPECT_EQ(h.rotation(), -90); // 270 degrees
    EXPECT_EQ(h.x(), 2);
    EXPECT_EQ(h.y(), 198);
    // The bar is drawn upright and then turned, so its length is still read as height(), while in
    // the parent's coordinates it appears as the width.
    EXPECT_EQ(h.height(), 90); // 300 * 300 / 1000
    Bounds bar = h.getBounds(parent.get());
    EXPECT_NEAR(bar.left, 2, 1e-9);
    EXPECT_NEAR(bar.width, 90, 1e-9);
    EXPECT_NEAR(bar.top, 193, 1e-9) << "the turned bar lies above its origin";

    driver.press({250, 150}); // on top of the list holder's window: both areas arm
    driver.move({150, 100});
    driver.tick();
    driver.release({150, 100});
    EXPECT_EQ(strip->x(), -100);
    EXPECT_EQ(strip->y(), -50);
    // The bar travels the window's 300 less a margin of 2 at each end, less its own length: 2 +
    // (296 - 90) / 7 is about 31.43.
    EXPECT_NEAR(h.x(), 2 + 296 * 0.1428571 - 90 * 0.1428571, 1e-4) << "percent 100 / 700";
    driver.root()->remove(parent);
}

TEST_F(Attach, TheStagePressListenerGoesWhenTheAreaLeavesTheStage) {
    show("tall");
    // The shared pointer keeps the area alive after its frame is gone, so the address used to look
    // up the listener stays valid.
    std::shared_ptr<IOSScrollArea> kept = area();
    const auto* listener = kept.get();
    EXPECT_TRUE(driver.stage().hasListener(EventType::Press, listener, &IOSScrollArea::mouseDownHandler));
    show("thumb");
    EXPECT_FALSE(kept->onStage());
    EXPECT_FALSE(driver.stage().hasListener(EventType::Press, listener, &IOSScrollArea::mouseDownHandler));
}

TEST_F(Attach, ADumpTellsTheAreasStateAndTheIndicatorsHeight) {
    show("thumb");
    EXPECT_NE(driver.dump("scrollArea").find("\"state\":\"idle\""), std::string::npos);
    EXPECT_NE(driver.dump("thumbV").find("\"height\":50.0"), std::string::npos);
    driver.press({150, 100});
    EXPECT_NE(driver.dump("scrollArea").find("\"state\":\"dragging\""), std::string::npos);
}

} // namespace
} // namespace brisalm::scroll
