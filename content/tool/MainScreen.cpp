/*
 * Lays out the main screen from top to bottom on one root frame, with depths counted up in placing
 * order. Its texts go through one helper that makes a centred box. The picture is drawn as a
 * single shape, then joined with a frame plate into a button whose pressed state swaps the plate
 * and adds a shade.
 */
#include "tool/MainScreen.h"

#include "tool/Geometry.h"
#include "tool/Layers.h"
#include "tool/Palette.h"
#include "tool/ScreenMap.h"
#include "tool/SoundToggle.h"

namespace brisalm::content {

namespace {

using namespace geometry;

constexpr double titleSize = 44;
// Title and subtitle are fixed by the y of their centres and turned into box tops when placed, so
// a new text size keeps them centred on the same line.
constexpr double titleCentreY = 140;
constexpr double subtitleSize = 21;
constexpr double subtitleCentreY = 200;

constexpr double pictureWidth = 400;
constexpr double pictureHeight = 300;
constexpr double pictureX = (stageWidth - pictureWidth) / 2;
constexpr double pictureY = 240;
constexpr double frameBorder = 12;
constexpr double birdSpan = 9; // half a bird's wingspan
constexpr double birdLift = 6;

constexpr double hintSize = 19;
// 240 + 300 + 24 = 564: the hint follows when the picture is moved or made taller.
constexpr double hintTop = pictureY + pictureHeight + 24;
constexpr double hintWidth = 400;

constexpr double toggleY = 680;
constexpr double captionSize = 16;

// The box height comes from the size and the line count, so a text that wraps needs its `lines`
// raised by the caller, as the hint does with 2.
std::string text(Widgets& kit, std::string name, std::string value, double size, std::string_view colour,
                 Weight weight, double width = contentWidth, int lines = 1) {
    return kit.document().add(std::move(name),
                              TextSpec{.text = std::move(value),
                                       .size = size,
                                       .colour = colour,
                                       .align = Align::Center,
                                       .width = width,
                                       .height = typography::boxHeight(typography::uiFont, size, lines),
                                       .weight = weight});
}

// A landscape inside the frame: sky, sun, two birds, two hills and a tree.
std::string landscape(Widgets& kit) {
    // The drawing fills what the frame leaves free, 376 by 276. Positions are fractions of it,
    // while radii and the trunk's width are plain units that do not scale with the picture.
    const double w = pictureWidth - 2 * frameBorder;
    const double h = pictureHeight - 2 * frameBorder;
    ShapeBuilder shape;
    shape.fill(palette::skyHigh).roundRect(0, 0, w, h, smallRadius);
    // This band ends at 0.75 h, below the far hill's upper edge, so the hill painted after it
    // hides the band's lower end.
    shape.fill(palette::sky).rect(0, h * 0.35, w, h * 0.4);
    shape.fill(palette::amberLight).circle(w * 0.76, h * 0.3, 30);
    shape.fill(palette::amber).circle(w * 0.76, h * 0.3, 22);
    shape.fill(palette::hillFar).moveTo(0, h * 0.62).curveTo(w * 0.3, h * 0.36, w * 0.62, h * 0.6);
    shape.curveTo(w * 0.82, h * 0.5, w, h * 0.58).lineTo(w, h).lineTo(0, h);
    shape.fill(palette::hillNear).moveTo(0, h * 0.78).curveTo(w * 0.45, h * 0.55, w, h * 0.8).lineTo(w, h);
    shape.lineTo(0, h);
    struct Fraction {
        double x, y;
    };
    // Each wing is one curve whose control point stands birdLift above its ends. The first bird is
    // centred near x 158, y 55, and its wings reach 9 units to each side.
    for (Fraction bird : {Fraction{0.42, 0.2}, Fraction{0.5, 0.14}}) {
        const double x = w * bird.x;
        const double y = h * bird.y;
        shape.stroke(2, palette::tealPressed)
            .moveTo(x - birdSpan, y)
            .curveTo(x - birdSpan / 2, y - birdLift, x, y);
        shape.curveTo(x + birdSpan / 2, y - birdLift, x + birdSpan, y);
    }
    shape.fill(palette::trunk).rect(w * 0.2, h * 0.5, 10, h * 0.24);
    // The crown's main circle is centred on the 10 wide trunk, hence the + 5, and reaches down to
    // about y 158, over the trunk's top at 138.
    shape.fill(palette::leaves).circle(w * 0.2 + 5, h * 0.45, 34).circle(w * 0.2 - 18, h * 0.53, 22);
    shape.fill(palette::leaves).circle(w * 0.2 + 28, h * 0.52, 24);
    return kit.document().add("MainLandscape", shape);
}

std::string pictureButton(Widgets& kit) {
    ShapeBuilder shade;
    // The shade carries the border offset in its own points, so its layer needs none, while the
    // landscape is drawn from 0, 0 and shifted by its layer. The frame stays uncovered; there the
    // darker plate shows the press.
    shade.fill(palette::pressShade)
        .roundRect(frameBorder, frameBorder, pictureWidth - 2 * frameBorder, pictureHeight - 2 * frameBorder,
                   smallRadius);
    const std::string pressedShade = kit.document().add("MainPictureShade", shade);
    const Layer picture{landscape(kit), frameBorder, frameBorder};
    return kit.document().addButton(
        "MainPicture", {{kit.plate(pictureWidth, pictureHeight, cornerRadius + 4, palette::card)}, picture},
        {{kit.plate(pictureWidth, pictureHeight, cornerRadius + 4, palette::cardPressed)},
         picture,
         {pressedShade}});
}

} // namespace

void placeMainScreen(Widgets& kit, ClipBuilder& root) {
    const Span frame{screens::main, screens::main};
    using typography::topForCentre;
    using typography::uiFont;
    int depth = layers::screen;
    root.place(text(kit, "MainTitle", "بريسالم", titleSize, palette::tealPressed, Weight::Bold), depth++,
               frame, margin, topForCentre(uiFont, titleSize, titleCentreY));
    root.place(text(kit, "MainSubtitle", "شخصيات من الألف إلى الياء", subtitleSize, palette::inkSoft,
                    Weight::Regular),
               depth++, frame, margin, topForCentre(uiFont, subtitleSize, subtitleCentreY));
    root.place({.symbol = pictureButton(kit),
                .name = "main",
                .depth = depth++,
                .span = frame,
                .x = pictureX,
                .y = pictureY});
    root.place(text(kit, "MainHint", "اضغط «أ ب» في الأعلى لتتصفح الشخصيات", hintSize, palette::ink,
                    Weight::Regular, hintWidth, 2),
               depth++, frame, (stageWidth - hintWidth) / 2, hintTop);
    root.place({.symbol = soundToggle(kit),
                .name = "soundToggle",
                .depth = depth++,
                .span = frame,
                .x = (stageWidth - roundButtonSize) / 2,
                .y = toggleY});
    // The caption's box starts at the toggle's lower edge, so both move with toggleY.
    root.place(text(kit, "MainSoundCaption", "الصوت", captionSize, palette::inkSoft, Weight::Regular),
               depth++, frame, margin, toggleY + roundButtonSize);
}

} // namespace brisalm::content
