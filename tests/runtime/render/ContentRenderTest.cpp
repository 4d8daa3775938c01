// Bitmaps, buttons, and content that cannot be drawn in full: what can be drawn is, and nothing
// crashes.
#include "RenderFixture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Button.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <unistd.h>

namespace brisalm::test {
namespace {

using Bytes = Bitmap::Bytes;

// A real PNG, the renderer's own screenshot of a 20 x 20 scene: red on its left half, green on
// its right.
std::shared_ptr<const Bytes> redGreenPng() {
    auto scene = Container::create();
    scene->add(filledRect(0, 0, 10, 20, 0xff0000));
    scene->add(filledRect(10, 0, 10, 20, 0x00ff00));
    Renderer renderer(20, 20, 1);
    renderer.render(*scene);
    // A path that cannot be written has to give false, not an exception or a crash.
    EXPECT_FALSE(renderer.writePng("/nonexistent-folder/shot.png"));
    // The process id keeps test programs that run at the same time from overwriting or removing
    // each other's file.
    auto file =
        std::filesystem::path(::testing::TempDir()) / ("render-test-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(renderer.writePng(file));
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators copy the raw bytes, whereas formatted input would skip those that
    // look like whitespace.
    auto bytes =
        std::make_shared<Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

// The size of 20 by 20 matches the scene that redGreenPng draws.
std::shared_ptr<Bitmap> bitmapAt(std::shared_ptr<const Bytes> png, double x, double y) {
    auto bitmap = Bitmap::create(std::move(png), 20, 20);
    bitmap->setX(x);
    bitmap->setY(y);
    return bitmap;
}

TEST_F(RenderTest, BitmapShowsItsPngAtItsPlaceAndScale) {
    auto png = redGreenPng();
    // A PNG signature alone takes eight bytes. Stopping here keeps a failed screenshot from
    // looking like a bitmap that is drawn wrongly.
    ASSERT_GT(png->size(), 8u);
    stage->add(bitmapAt(png, 100, 100));
    auto doubled = bitmapAt(png, 200, 100); // the same bytes, shown twice as large
    doubled->setScaleX(2);
    doubled->setScaleY(2);
    stage->add(doubled);
    render();
    // The bitmap spans 100 to 120, with its colours meeting at x = 110.
    EXPECT_TRUE(near(at(105, 110), kRed));
    EXPECT_TRUE(near(at(115, 110), kGreen));
    EXPECT_TRUE(near(at(125, 110), kWhite));
    // Doubled, the bitmap spans 200 to 240 across and 100 to 140 down, with the colours meeting at
    // x = 220. Both points at y = 135 would be blank at the original size.
    EXPECT_TRUE(near(at(215, 135), kRed));
    EXPECT_TRUE(near(at(235, 135), kGreen));
    EXPECT_TRUE(near(at(245, 145), kWhite));
}

TEST_F(RenderTest, ButtonDrawsItsCurrentStateWithTheStatesOwnPlacement) {
    auto up = filledRect(0, 0, 20, 20, 0x00ff00);
    // Moves the up state inside the button, so it covers 105 to 125 on the stage and leaves (103,
    // 110) blank.
    up->setX(5);
    up->setY(5);
    auto down = filledRect(0, 0, 20, 20, 0x0000ff);
    // Large enough to cover (150, 150), which would turn red if this state were drawn.
    auto hit = filledRect(0, 0, 200, 200, 0xff0000);
    auto button = Button::create(up, down, hit);
    button->setX(100);
    button->setY(100);
    stage->add(button);
    render();
    EXPECT_TRUE(near(at(107, 107), kGreen));
    EXPECT_TRUE(near(at(103, 110), kWhite));
    EXPECT_TRUE(near(at(150, 150), kWhite)) << "the hit state is never drawn";

    button->setPressed(true);
    render();
    // The down state has no offset and covers 100 to 120. The point (123, 123) belonged to the up
    // state, so white there shows that the old state is gone.
    EXPECT_TRUE(near(at(103, 103), kBlue));
    EXPECT_TRUE(near(at(123, 123), kWhite));
}

enum class Shows { Nothing, Something };

struct BadCase {
    const char* name;
    // A function rather than a finished object, so the content is built when its case runs and
    // failures inside it appear under that case's name.
    std::function<std::shared_ptr<DisplayObject>()> make;
    // Most cases expect a blank area and leave this out; the text with invalid bytes sets it to
    // Something.
    Shows shows = Shows::Nothing;
};

std::shared_ptr<const Bytes> pngWithHugeSize() {
    // Works on a copy, because the shared bytes are const.
    auto png = std::make_shared<Bytes>(*redGreenPng());
    // IHDR's width and height follow the signature, the chunk length and the chunk type.
    for (std::size_t i = 16; i < 24; ++i) {
        (*png)[i] = i % 4 == 0 ? 0x00 : 0x7f;
    }
    return png;
}

// Sets the format before the text and leaves the position alone, so the text falls into the area
// that the bad content test searches for ink.
std::shared_ptr<TextField> textWith(std::string text, double size, double w, double h) {
    auto field = TextField::create(w, h);
    TextFormat format;
    format.size = size;
    field->setFormat(format);
    field->setText(std::move(text));
    return field;
}

TEST_F(RenderTest, BadContentDrawsWhatItCanWithoutFailing) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The invalid text is built with an explicit length of 7, since its zero byte would otherwise
    // end the string after four bytes. Its readable letters must still be drawn.
    const std::vector<BadCase> cases = {
        {"bytes that are no PNG",
         [] {
             return bitmapAt(std::make_shared<Bytes>(Bytes{1, 2, 3, 4, 5}), 0, 0);
         }},
        {"PNG cut short",
         [] {
             auto png = redGreenPng();
             return bitmapAt(std::make_shared<Bytes>(png->begin(), png->begin() + png->size() / 2), 0, 0);
         }},
        {"PNG announcing a huge size", [] { return bitmapAt(pngWithHugeSize(), 0, 0); }},
        {"no PNG bytes at all", [] { return bitmapAt(nullptr, 0, 0); }},
        {"empty text", [] { return textWith("", 20, 200, 50); }},
        {"text that is not UTF-8", [] { return textWith(std::string("ab\xff\xfe\0cd", 7), 20, 200, 50); },
         Shows::Something},
        {"text of NaN size", [] { return textWith("Hello", nan, 200, 50); }},
        {"text in a negative box", [] { return textWith("Hello", 20, -200, 50); }},
        {"shape placed at NaN",
         [] {
             auto shape = filledRect(0, 0, 50, 50, 0xff0000);
             shape->setX(nan);
             return shape;
         }},
        {"shape scaled to nothing",
         [] {
             auto shape = filledRect(0, 0, 50, 50, 0xff0000);
             shape->setScaleX(0);
             return shape;
         }},
        {"translucent group scaled to nothing",
         [] {
             auto box = Container::create();
             box->add(filledRect(0, 0, 50, 50, 0xff0000));
             // Being translucent, the group must be blended as a whole, so a size of zero is tried
             // on that kind of drawing as well as on a plain shape.
             box->setAlpha(0.5);
             box->setScaleY(0);
             return box;
         }},
        {"path through NaN",
         [] {
             auto shape = Shape::create();
             shape->graphics().beginFill(0xff0000);
             shape->graphics().moveTo(0, 0);
             // Only the middle point is bad. The whole path is expected to stay blank, not just
             // the edges that touch this point.
             shape->graphics().lineTo(nan, 50);
             shape->graphics().lineTo(50, 50);
             return shape;
         }},
        {"shape with no fill",
         [] {
             auto shape = Shape::create();
             // Without beginFill the rectangle is an outline with nothing to paint.
             shape->graphics().drawRect(0, 0, 50, 50);
             return shape;
         }},
        {"NaN alpha",
         [] {
             auto shape = filledRect(0, 0, 50, 50, 0xff0000);
             // Must count as invisible; falling back to opaque would leave a red square.
             shape->setAlpha(nan);
             return shape;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case, whose ink would otherwise be counted for this one.
        stage->removeAll();
        stage->add(c.make());
        // Lies outside the 300 by 300 area searched below, so it cannot be mistaken for ink of the
        // bad object. Its green shows that painting went on after that object.
        stage->add(filledRect(400, 700, 20, 20, 0x00ff00)); // drawn after the bad object
        const Renderer& r = render();
        EXPECT_EQ(inkIn(r, 0, 0, 300, 300).found, c.shows == Shows::Something);
        EXPECT_TRUE(near(at(410, 710), kGreen));
    }
}

// Zero, negative, NaN and infinite scales all fall back to 1, which gives a picture of 480 by 800
// pixels. Infinity needs its own check, since a plain test for greater than zero would let it
// through.
TEST_F(RenderTest, ScaleThatIsNotAPositiveNumberCountsAsOne) {
    stage->add(filledRect(10, 10, 20, 20, 0xff0000));
    for (double scale :
         {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(scale);
        const Renderer& r = render(scale);
        EXPECT_EQ(r.scale(), 1.0);
        EXPECT_EQ(r.pixelWidth(), 480);
        EXPECT_EQ(r.pixelHeight(), 800);
        // The square spans 10 to 30, so these two points also show that it was drawn at its normal
        // size.
        EXPECT_TRUE(near(at(20, 20), kRed));
        EXPECT_TRUE(near(at(35, 35), kWhite));
    }
}

} // namespace
} // namespace brisalm::test
