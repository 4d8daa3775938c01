/*
 * Builds the artwork that stays on the root timeline after the intro, and the cards and titles
 * that head the screens. Helpers add a symbol to the kit's document and hand back its name; the
 * placing functions then put that name on the root clip at a depth and over a span. placeChrome()
 * does both steps for the background, the bar and its buttons. For a title the caller makes the
 * symbol with headingText() first and passes the returned name to placeHeading() or
 * placeHeadingText().
 */
#include "tool/Chrome.h"

#include "tool/Geometry.h"
#include "tool/Layers.h"
#include "tool/Looks.h"
#include "tool/Palette.h"

namespace brisalm::content {

namespace {

using namespace geometry;

constexpr double barEdge = 12; // between the stage's side and the outermost bar button
constexpr double barShadowHeight = 4;
constexpr double appNameSize = 24;
constexpr double abcLabelSize = 17;
constexpr double headingPadding = 20;

// The top bar's buttons from the right: menu and back; from the left: exit, home, letters.
constexpr double menuX = stageWidth - barEdge - barButtonSize;
// Each button's x is reckoned from its neighbour's, so a new size or gap moves the whole row and
// the name's box with it.
constexpr double backX = menuX - barButtonSize - gap;
constexpr double exitX = barEdge;
constexpr double homeX = exitX + barButtonSize + gap;
constexpr double abcX = homeX + barButtonSize + gap;
constexpr double nameLeft = abcX + barButtonSize + gap;
// The room between the letters and back buttons, less a gap at each side. With three buttons on
// the left and two on the right, the name's centre lies half a button step right of the stage's.
constexpr double nameWidth = backX - gap - nameLeft;

std::string background(Widgets& kit) {
    ShapeBuilder shape;
    shape.fill(palette::paper).rect(0, 0, stageWidth, stageHeight);
    // A soft wave low on the screen keeps the large plain areas from looking empty.
    shape.fill(palette::paperShade).moveTo(0, stageHeight - 120);
    // The first pair is the control point, which the curve only bends towards: at mid-stage the
    // wave is about 152 above the bottom edge, not 190.
    shape.curveTo(stageWidth / 2, stageHeight - 190, stageWidth, stageHeight - 110);
    shape.lineTo(stageWidth, stageHeight).lineTo(0, stageHeight);
    return kit.document().add("ScreenBackground", shape);
}

std::string topBar(Widgets& kit) {
    ShapeBuilder shape;
    // The shadow strip starts where the bar ends, so the symbol reaches 4 below topBarHeight.
    shape.fill(palette::tealPressed).rect(0, topBarHeight, stageWidth, barShadowHeight);
    shape.fill(palette::tealDeep).rect(0, 0, stageWidth, topBarHeight);
    return kit.document().add("TopBar", shape);
}

std::string appName(Widgets& kit) {
    return kit.document().add("TopBarName", TextSpec{.text = "بريسالم",
                                                     .size = appNameSize,
                                                     .colour = palette::white,
                                                     .align = Align::Center,
                                                     .width = nameWidth,
                                                     .weight = Weight::Bold});
}

// `order` is added to the buttons' base depth, so each control needs a different one. `name` is
// the instance name and need not resemble the symbol's: BackButton is placed as `backk`.
void placeControl(ClipBuilder& root, std::string symbol, std::string name, int order, double x) {
    root.place({.symbol = std::move(symbol),
                .name = std::move(name),
                .depth = layers::barButtons + order,
                .span = screens::afterIntro,
                .x = x,
                .y = barButtonTop});
}

} // namespace

void placeChrome(Widgets& kit, ClipBuilder& root) {
    root.place(background(kit), layers::background, screens::afterIntro);
    root.place(topBar(kit), layers::topBar, screens::afterIntro);
    root.place(appName(kit), layers::topBar + 1, screens::afterIntro, nameLeft,
               typography::topForCentre(typography::uiFont, appNameSize, topBarHeight / 2));

    const double size = barButtonSize;
    placeControl(root, kit.roundButton("MenuButton", Icon::Menu, looks::bar, size, barIconScale),
                 "menuButton", 0, menuX);
    placeControl(root, kit.roundButton("BackButton", Icon::Back, looks::bar, size, barIconScale), "backk", 1,
                 backX);
    placeControl(root, kit.roundButton("ExitButton", Icon::Power, looks::bar, size, barIconScale), "exitApp",
                 2, exitX);
    placeControl(root, kit.roundButton("HomeButton", Icon::Home, looks::bar, size, barIconScale), "home", 3,
                 homeX);
    placeControl(root, kit.roundTextButton("LettersButton", "أ ب", looks::bar, size, abcLabelSize), "abc", 4,
                 abcX);
}

std::string headingCard(Widgets& kit, double height) {
    // Zero or a negative height selects the usual heading height.
    const double cardHeight = height > 0 ? height : headingHeight;
    ShapeBuilder shape;
    shape.fillAndStroke(palette::card, 1.5, palette::cardEdge)
        .roundRect(0, 0, contentWidth, cardHeight, cornerRadius);
    // An amber strip along the right edge, where the title starts. It stops a corner radius short
    // of the top and bottom to keep clear of the rounding, so the card must be taller than two
    // radii.
    shape.fill(palette::amber).roundRect(contentWidth - 6, cornerRadius, 6, cardHeight - 2 * cornerRadius, 3);
    const std::string name = "HeadingCard" + std::to_string(static_cast<int>(cardHeight));
    // Cards of one height share a symbol: a height of 120 is added as HeadingCard120 once, and
    // later calls return that name and drop the shape just drawn.
    return kit.document().has(name) ? name : kit.document().add(name, shape);
}

// The box is narrower than the card by the padding on both sides; placed at margin + 20 by
// placeHeadingText(), its right edge ends 20 inside the card's.
std::string headingText(Widgets& kit, std::string name, std::string text) {
    return kit.document().add(std::move(name), TextSpec{.text = std::move(text),
                                                        .size = headingSize,
                                                        .colour = palette::tealPressed,
                                                        .align = Align::Right,
                                                        .width = contentWidth - 2 * headingPadding,
                                                        .weight = Weight::Bold});
}

// `text` is the name of a title symbol, not the words to show. The card is the one of usual
// height, which the title's vertical centring counts on.
void placeHeading(Widgets& kit, ClipBuilder& root, const std::string& text, Span span, int depth) {
    root.place(headingCard(kit), depth, span, margin, contentTop);
    placeHeadingText(root, text, span, depth + 1);
}

void placeHeadingText(ClipBuilder& root, const std::string& text, Span span, int depth) {
    root.place(text, depth, span, margin + headingPadding,
               typography::topForCentre(typography::uiFont, headingSize, contentTop + headingHeight / 2));
}

// Digits keep their order, highest first: 42 becomes 0xD9 0xA4 0xD9 0xA2. The value must not be
// negative, as a minus sign has no place in the digit sum.
std::string arabicNumber(int value) {
    // U+0660 ARABIC-INDIC DIGIT ZERO is 0xD9 0xA0 in UTF-8; the other digits follow it.
    std::string digits = std::to_string(value);
    std::string out;
    for (char digit : digits) {
        out += static_cast<char>(0xD9);
        out += static_cast<char>(0xA0 + (digit - '0'));
    }
    return out;
}

} // namespace brisalm::content
