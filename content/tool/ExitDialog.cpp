/*
 * Builds the exit dialog as a two-frame clip whose placements all span frame 2, which leaves frame
 * 1 empty. Helpers add the backdrop button, the card and the question to the shared document and
 * return their symbol names; exitDialog stacks these at depths 1 to 3 and puts the three buttons
 * above them. Coordinates are stage pixels, derived from a card centred on the stage.
 */
#include "tool/ExitDialog.h"

#include "tool/Geometry.h"
#include "tool/Looks.h"
#include "tool/Palette.h"

namespace brisalm::content {

namespace {

using namespace geometry;

constexpr double cardWidth = 400;
constexpr double cardHeight = 250;
// (480 - 400) / 2 puts the card's left edge at 40, and the same sum on the height puts its top at
// 275.
constexpr double cardX = (stageWidth - cardWidth) / 2;
constexpr double cardY = (stageHeight - cardHeight) / 2;
constexpr double padding = 24;
constexpr double closeSize = 44;
constexpr double closeInset = 12;
constexpr double closeIconScale = 1.0;
constexpr double questionSize = 24;
constexpr double questionCentreY = cardY + 100;
constexpr double answerWidth = 160;
// The pills stand one padding above the card's lower edge: 275 + 250 - 24 - 52 = 449.
constexpr double answersY = cardY + cardHeight - padding - pillHeight;

// Both states cover the whole stage, so pressing changes the colour and not the area; the card and
// its buttons lie above it.
std::string backdrop(Widgets& kit) {
    ShapeBuilder up;
    up.fill(palette::dim).rect(0, 0, stageWidth, stageHeight);
    ShapeBuilder down;
    down.fill(palette::dimPressed).rect(0, 0, stageWidth, stageHeight);
    DocumentBuilder& document = kit.document();
    return document.addButton("ExitBackdrop", document.add("ExitBackdropUp", up),
                              document.add("ExitBackdropDown", down));
}

std::string card(Widgets& kit) {
    ShapeBuilder shape;
    // The edge colour is drawn first and 4 pixels lower, so the card painted over it leaves a rim
    // showing along the bottom.
    shape.fill(palette::cardEdge).roundRect(cardX, cardY + 4, cardWidth, cardHeight, cornerRadius + 4);
    shape.fill(palette::card).roundRect(cardX, cardY, cardWidth, cardHeight, cornerRadius + 4);
    return kit.document().add("ExitCard", shape);
}

std::string question(Widgets& kit) {
    return kit.document().add("ExitQuestion", TextSpec{.text = "هل تريد الخروج من التطبيق؟",
                                                       .size = questionSize,
                                                       .colour = palette::ink,
                                                       .align = Align::Center,
                                                       .width = cardWidth - 2 * padding,
                                                       .weight = Weight::Bold});
}

} // namespace

std::string exitDialog(Widgets& kit) {
    const Span open{2, 2};
    ClipBuilder clip(2);
    clip.className("ExitDialog");
    clip.place({.symbol = backdrop(kit), .name = "CE", .depth = 1, .span = open});
    clip.place(card(kit), 2, open);
    // The box starts one padding inside the card and is two paddings narrower, which keeps the
    // centred question on the card's middle.
    clip.place(question(kit), 3, open, cardX + padding,
               typography::topForCentre(typography::uiFont, questionSize, questionCentreY));
    // Right to left: the answer that goes on reads first, at the right.
    clip.place({.symbol = kit.pillButton("ExitYesButton", "نعم", looks::danger, answerWidth, pillHeight),
                .name = "yesExit",
                .depth = 4,
                .span = open,
                .x = cardX + cardWidth - padding - answerWidth,
                .y = answersY});
    // This pill runs from x = 64 to 224 and the one for yes from 256 to 416, which leaves 32
    // pixels between them.
    clip.place({.symbol = kit.pillButton("ExitNoButton", "لا", looks::quiet, answerWidth, pillHeight),
                .name = "noExit",
                .depth = 5,
                .span = open,
                .x = cardX + padding,
                .y = answersY});
    clip.place(
        {.symbol = kit.roundButton("ExitCloseButton", Icon::Close, looks::quiet, closeSize, closeIconScale),
         .name = "closeApp",
         .depth = 6,
         .span = open,
         .x = cardX + closeInset,
         .y = cardY + closeInset});
    return kit.document().add("ExitDialog", clip);
}

} // namespace brisalm::content
