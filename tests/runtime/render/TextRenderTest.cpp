// Text fields: Pango layout inside the box, alignment, direction, wrapping and the layout cache.
#include "RenderFixture.h"
#include "runtime/display/TextField.h"

#include <string>
#include <vector>

namespace brisalm::test {
namespace {

// The box spans x 90 to 390 and y 100 to 160, which leaves blank stage on every side, so ink that
// spills out can be seen.
constexpr int kLeft = 90, kTop = 100, kWidth = 300, kHeight = 60;
const std::string kArabic = "مرحبا";

struct Look {
    TextAlign align = TextAlign::Left;
    TextDirection direction = TextDirection::Auto;
    Wrap wrap = Wrap::Yes;
};

std::shared_ptr<TextField> fieldAt(std::string text, Look look, double w = kWidth, double h = kHeight) {
    auto field = TextField::create(w, h);
    TextFormat format;
    format.align = look.align;
    format.direction = look.direction;
    field->setFormat(format);
    field->setWrap(look.wrap);
    field->setText(std::move(text));
    field->setX(kLeft);
    field->setY(kTop);
    return field;
}

// Copies the default box at scale 1, row by row, so that two renders can be compared after the
// first renderer is gone. A field of another size would not be covered exactly.
std::vector<Rgb> boxPixels(const Renderer& r) {
    std::vector<Rgb> out;
    for (int y = kTop; y < kTop + kHeight; ++y) {
        for (int x = kLeft; x < kLeft + kWidth; ++x) {
            out.push_back(pixelAt(r, x, y));
        }
    }
    return out;
}

// A failed ASSERT leaves only this helper, and the calling test carries on. The right and bottom
// of the ink are exclusive, so they may equal the edges of the box.
void expectInkOnlyInBox(const InkBox& ink, int width = kWidth, int height = kHeight) {
    ASSERT_TRUE(ink.found);
    EXPECT_GE(ink.left, kLeft);
    EXPECT_GE(ink.top, kTop);
    EXPECT_LE(ink.right, kLeft + width);
    EXPECT_LE(ink.bottom, kTop + height);
}

TEST_F(RenderTest, AlignmentPutsTheInkOnItsSideOfTheBox) {
    for (const std::string& text : {std::string("Hello"), kArabic}) {
        for (Wrap wrap : {Wrap::Yes, Wrap::No}) {
            for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
                SCOPED_TRACE(text + (wrap == Wrap::Yes ? " wrapping" : " not wrapping") + " align " +
                             std::to_string(int(align)));
                stage->removeAll();
                stage->add(fieldAt(text, {align, TextDirection::Auto, wrap}));
                InkBox ink = inkEverywhere(render());
                expectInkOnlyInBox(ink);
                double third = kWidth / 3.0;
                // The middle of the ink must fall in the third of the box that belongs to the
                // alignment: x 90 to 190 for left, 190 to 290 for centre, 290 to 390 for right.
                double expectedLeft = kLeft + third * (align == TextAlign::Left     ? 0
                                                       : align == TextAlign::Center ? 1
                                                                                    : 2);
                EXPECT_GT(ink.centreX(), expectedLeft);
                EXPECT_LT(ink.centreX(), expectedLeft + third);
            }
        }
    }
}

TEST_F(RenderTest, RightAlignedArabicHasItsInkNearTheRightEdge) {
    for (TextDirection direction : {TextDirection::Auto, TextDirection::RightToLeft}) {
        stage->removeAll();
        stage->add(fieldAt(kArabic + " " + kArabic, {TextAlign::Right, direction}));
        InkBox ink = inkEverywhere(render());
        expectInkOnlyInBox(ink);
        // The gap on the right must be smaller than the one on the left, and also under 8 pixels,
        // so text that is merely right of centre does not pass.
        EXPECT_LT(kLeft + kWidth - ink.right, ink.left - kLeft);
        EXPECT_LT(kLeft + kWidth - ink.right, 8);
    }
}

// A final "!" is neutral: it follows the base direction, to the left of right-to-left text and
// to the right of left-to-right text, so the three renders tell the directions apart.
TEST_F(RenderTest, AutoDirectionIsFoundFromTheText) {
    struct Case {
        std::string text;
        TextDirection same, other;
    };
    for (const Case& c : {Case{kArabic + "!", TextDirection::RightToLeft, TextDirection::LeftToRight},
                          Case{"Hello!", TextDirection::LeftToRight, TextDirection::RightToLeft}}) {
        SCOPED_TRACE(c.text);
        // Centring treats both directions alike, so what differs between the renders is the order
        // within the line, not the side of the box it lies on.
        auto renderWith = [&](TextDirection direction) {
            stage->removeAll();
            stage->add(fieldAt(c.text, {TextAlign::Center, direction}));
            return boxPixels(render());
        };
        auto automatic = renderWith(TextDirection::Auto);
        EXPECT_TRUE(automatic == renderWith(c.same));
        EXPECT_FALSE(automatic == renderWith(c.other));
    }
}

TEST_F(RenderTest, WrappingBreaksLinesAtTheBoxWidthAndClipsToTheBox) {
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    constexpr int width = 150, height = 200;
    stage->add(fieldAt(text, {TextAlign::Left, TextDirection::Auto, Wrap::Yes}, width, height));
    InkBox wrapped = inkEverywhere(render());
    expectInkOnlyInBox(wrapped, width, height);
    // More than 60 pixels of ink from top to bottom cannot come from a single line, which the
    // second half of the test holds to under 30.
    EXPECT_GT(wrapped.bottom - wrapped.top, 3 * 20);

    stage->removeAll();
    stage->add(fieldAt(text, {TextAlign::Left, TextDirection::Auto, Wrap::No}, width, height));
    InkBox oneLine = inkEverywhere(render());
    expectInkOnlyInBox(oneLine, width, height);
    EXPECT_LT(oneLine.bottom - oneLine.top, 30);
    // Clipping alone would also pass if the line were cut short, so the ink has to reach past x
    // 230 in a box that ends at 240.
    EXPECT_GT(oneLine.right, kLeft + width - 10) << "the line runs on to the box's edge";
}

// Also one word of 100,000 letters, which Pango alone takes over half a minute to wrap.
TEST_F(RenderTest, HundredThousandCharactersStayInsideTheBox) {
    std::string words;
    for (int chars = 0; chars < 100000; chars += 15) {
        words += "abc " + kArabic + " 12345 "; // 15 characters
    }
    // The first text has many places to break and mixes both directions; the second has no space
    // at all, so wrapping must split inside a word.
    for (const std::string& text : {words, std::string(100000, 'a')}) {
        for (Wrap wrap : {Wrap::Yes, Wrap::No}) {
            // Four bytes keep the trace short, and both texts begin with ASCII, so no multi-byte
            // letter is cut in half.
            SCOPED_TRACE(text.substr(0, 4) + (wrap == Wrap::Yes ? " wrapping" : " one line"));
            stage->removeAll();
            stage->add(fieldAt(text, {TextAlign::Left, TextDirection::Auto, wrap}));
            InkBox ink = inkEverywhere(render());
            expectInkOnlyInBox(ink);
            // Guards against passing by drawing too little: the ink must come within 30 pixels of
            // the right edge, and when wrapping it must be taller than 30.
            EXPECT_GT(ink.right, kLeft + kWidth - 30);
            EXPECT_GT(ink.bottom - ink.top, wrap == Wrap::Yes ? 30 : 10);
        }
    }
}

TEST_F(RenderTest, ChangedTextIsLaidOutAgain) {
    auto field = fieldAt("Hi", {});
    stage->add(field);
    // One renderer serves all three texts, unlike the fixture's render(), which makes a new one on
    // each call. Only so could a layout kept from the old text show up.
    Renderer renderer(480, 800, 1);
    renderer.render(*stage);
    int narrow = inkEverywhere(renderer).right;
    field->setText("Hello, wide world");
    renderer.render(*stage);
    EXPECT_GT(inkEverywhere(renderer).right, narrow + 50);
    // Empty text must also wipe the ink of the frame before.
    field->setText("");
    renderer.render(*stage);
    EXPECT_FALSE(inkEverywhere(renderer).found);
}

TEST_F(RenderTest, TextAtScaleTwoCoversTwiceTheArea) {
    stage->add(fieldAt("Hello " + kArabic, {}));
    // The ink box is a plain value, so it outlives the renderer that the next render() call
    // replaces.
    InkBox single = inkEverywhere(render(1));
    InkBox twice = inkEverywhere(render(2));
    ASSERT_TRUE(single.found);
    EXPECT_NEAR(twice.left, 2 * single.left, 3);
    EXPECT_NEAR(twice.right, 2 * single.right, 3);
    EXPECT_NEAR(twice.top, 2 * single.top, 3);
    EXPECT_NEAR(twice.bottom, 2 * single.bottom, 3);
}

} // namespace
} // namespace brisalm::test
