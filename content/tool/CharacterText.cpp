/*
 * Lays out one character as a card and adds it to the document as a one-frame clip. bodyOf()
 * settles the body's type size and height first, because the card's height follows from them.
 * characterTextCard() then adds the drawn card and the three texts as symbols of their own and
 * stacks them by depth, the card lowest. Measuring and placing the body must use the same width,
 * font and size, or the height worked out here no longer fits the text shown.
 */
#include "tool/CharacterText.h"

#include "tool/Chrome.h"
#include "tool/Geometry.h"
#include "tool/Palette.h"
#include "tool/PaneArea.h"
#include "tool/TextFit.h"

#include <algorithm>
#include <cmath>

namespace brisalm::content {

namespace {

using geometry::cornerRadius;
using typography::bodyFont;
using typography::uiFont;

constexpr double padding = 20;
constexpr double innerWidth = paneArea::width - 2 * padding;
constexpr double headingSize = 28;
constexpr double headingHeight = 60; // holds one line of the heading
constexpr double numberDisc = 40;
constexpr double numberSize = 16;
// What the disc and a gap of 12 leave: the disc ends at 20 + 40 = 60 and the heading's box begins
// at 72.
constexpr double headingWidth = innerWidth - numberDisc - 12;
constexpr double ruleWidth = 64;
constexpr double ruleHeight = 4;
constexpr double ruleY = padding + headingHeight + 2;
constexpr double bodySize = 21;
constexpr double smallestBodySize = 15;
// Comes to 82 + 4 + 14 = 100, so a fixed body gets the pane area's height less 120.
constexpr double bodyTop = ruleY + ruleHeight + 14;
constexpr double fixedBodyHeight = paneArea::height - bodyTop - padding;

struct Body {
    double size;
    double height;
};

double neededHeight(const Character& character, double size) {
    // The spec has no height, since that is the answer sought; the result is rounded up so that
    // the box is not a fraction too short for its last line.
    TextSpec body;
    body.text = character.text;
    body.size = size;
    body.width = innerWidth;
    body.font = bodyFont;
    return std::ceil(measuredHeight(body));
}

// A card that scrolls grows with its text. A text file's card has the pane area's height, so a text
// too long for it is set smaller, down to a size still easy to read.
Body bodyOf(const Character& character, CardHeight height) {
    // The larger of the two heights, so a short text still gives a card as tall as the pane area
    // and only a longer one makes it grow.
    if (height == CardHeight::Text) {
        return {bodySize, std::max(fixedBodyHeight, neededHeight(character, bodySize))};
    }
    double size = bodySize;
    // Tries 21, 20 and so on down to 16 and stops at the first size that fits; 15 is taken without
    // being measured.
    while (size > smallestBodySize && neededHeight(character, size) > fixedBodyHeight) {
        --size;
    }
    return {size, fixedBodyHeight};
}

std::string card(DocumentBuilder& document, const std::string& name, double cardHeight) {
    ShapeBuilder shape;
    shape.fillAndStroke(palette::card, 1.5, palette::cardEdge)
        .roundRect(0, 0, paneArea::width, cardHeight, cornerRadius);
    shape.fill(palette::amber)
        .roundRect(paneArea::width - padding - ruleWidth, ruleY, ruleWidth, ruleHeight, 2);
    shape.fill(palette::tealMist)
        .ellipse(padding, padding + (headingHeight - numberDisc) / 2, numberDisc, numberDisc);
    return document.add(name + "Card", shape);
}

} // namespace

std::string characterTextCard(DocumentBuilder& document, std::string name, const Character& character,
                              CardHeight height) {
    const Body body = bodyOf(character, height);
    // With the fixed body height this is 100 + (pane height - 120) + 20, exactly the pane area's
    // height.
    const double cardHeight = bodyTop + body.height + padding;
    const double headingCentre = padding + headingHeight / 2;
    ClipBuilder clip(1);
    clip.place(card(document, name, cardHeight), 1, {1, 1});
    // Centred in a box as wide as the disc and at the same x, so the digits sit in the disc's
    // middle at y = 50 whatever their count.
    clip.place(document.add(name + "Number", TextSpec{.text = arabicNumber(character.number),
                                                      .size = numberSize,
                                                      .colour = palette::tealPressed,
                                                      .align = Align::Center,
                                                      .width = numberDisc,
                                                      .weight = Weight::Bold}),
               2, {1, 1}, padding, typography::topForCentre(uiFont, numberSize, headingCentre));
    clip.place(document.add(cardHeadingSymbol(name), TextSpec{.text = character.name,
                                                              .size = headingSize,
                                                              .colour = palette::tealPressed,
                                                              .align = Align::Right,
                                                              .width = headingWidth,
                                                              .weight = Weight::Bold}),
               3, {1, 1}, paneArea::width - padding - headingWidth,
               typography::topForCentre(uiFont, headingSize, headingCentre));
    clip.place(document.add(cardBodySymbol(name), TextSpec{.text = character.text,
                                                           .size = body.size,
                                                           .colour = palette::ink,
                                                           .align = Align::Right,
                                                           .width = innerWidth,
                                                           .height = body.height,
                                                           .font = bodyFont}),
               4, {1, 1}, padding, bodyTop);
    // `name` is moved from only here, because the part names above are all built from it.
    return document.add(std::move(name), clip);
}

} // namespace brisalm::content
