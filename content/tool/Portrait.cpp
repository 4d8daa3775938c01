/*
 * Draws a character's still artwork as four separate shapes from the options in its look. Helpers
 * append to the shape they are given, and what is appended later covers what came before, so the
 * order of calls within a layer matters as much as the order of the layers. Coordinates are fixed
 * points on the 400 by 440 box with y growing downwards. The poses are drawn to the same points,
 * so moving the face here means moving the eyes and mouth there too.
 */
#include "tool/Portrait.h"

#include "tool/PaneArea.h"

#include <cmath>
#include <numbers>

namespace brisalm::content {

namespace {

constexpr double width = paneArea::width;
constexpr double height = paneArea::height;
constexpr double radius = 14;     // the backdrop's corners
constexpr double patternTop = 24; // the pattern keeps clear of the rounded corners
constexpr double horizon = 352;   // where the hill meets the sky at the sides
constexpr double headX = 200;     // the face's centre
constexpr double headY = 215;
constexpr double faceRx = 62;
constexpr double faceRy = 70;
constexpr double shoulders = 308; // the body's top
constexpr const char* line = "#2B2B2B";
constexpr const char* gold = "#E0A43A";
constexpr const char* petal = "#F4A6B8";

// One fill serves all the marks of a pattern. Rows start above the horizon but may reach below it,
// because the ground is drawn afterwards and hides the overlap.
void pattern(ShapeBuilder& s, const PortraitLook& look) {
    s.fill(look.skyPattern);
    switch (look.pattern) {
    case Pattern::Stripes:
        // Stripes start at 24, 68 and so on up to 332, and the last ends at 348, just above the
        // horizon.
        for (double y = patternTop; y < horizon; y += 44) {
            s.rect(0, y, width, 16);
        }
        break;
    case Pattern::Dots:
        for (int row = 0; patternTop + row * 36 < horizon; ++row) {
            // Odd rows shift by 18, half the spacing of 36, so the dots are staggered.
            for (double x = 20 + (row % 2) * 18; x < width - 10; x += 36) {
                s.circle(x, patternTop + row * 36, 5);
            }
        }
        break;
    case Pattern::Tiles:
        for (int row = 0; patternTop + row * 60 < horizon; ++row) {
            // Odd rows shift by half the spacing of 120. Even rows start tiles at 8, 128 and 248
            // and odd rows at 68, 188 and 308, so no tile crosses the right edge.
            for (double x = 8 + (row % 2) * 60; x < width - 40; x += 120) {
                s.roundRect(x, patternTop + row * 60, 44, 44, 10);
            }
        }
        break;
    case Pattern::Waves:
        for (double y = patternTop + 20; y < horizon; y += 52) {
            // Each wave is a closed band: the upper edge runs left to right, then the same curve
            // runs back 12 lower, which is why the control points 18 above and below become y - 6
            // and y + 30.
            s.moveTo(0, y).curveTo(50, y - 18, 100, y).curveTo(150, y + 18, 200, y);
            s.curveTo(250, y - 18, 300, y).curveTo(350, y + 18, width, y).lineTo(width, y + 12);
            s.curveTo(350, y + 30, 300, y + 12).curveTo(250, y - 6, 200, y + 12);
            s.curveTo(150, y + 30, 100, y + 12).curveTo(50, y - 6, 0, y + 12);
        }
        break;
    }
}

ShapeBuilder backdrop(const PortraitLook& look) {
    ShapeBuilder s;
    s.fill(look.sky).roundRect(0, 0, width, height, radius);
    pattern(s, look);
    // The hill's control point at 292 is not its crest: the curve rises only half way to it from
    // 352, to 322 in the middle.
    s.fill(look.ground)
        .moveTo(0, horizon)
        .curveTo(width / 2, 292, width, horizon)
        .lineTo(width, height - radius);
    // The ground reaches the bottom edge, so it has to repeat the backdrop's rounded corners or it
    // would fill them in.
    s.curveTo(width, height, width - radius, height)
        .lineTo(radius, height)
        .curveTo(0, height, 0, height - radius);
    return s;
}

void body(ShapeBuilder& s, const PortraitLook& look) {
    s.fill(look.shirtColour).moveTo(96, height).lineTo(102, 362).curveTo(108, 318, 160, shoulders);
    s.lineTo(240, shoulders).curveTo(292, 318, 298, 362).lineTo(304, height);
    // The neck starts at 258, above the chin at 285, so the face in the layer above covers its top
    // end. It runs 6 past the shoulders to join the triangle of skin at the collar.
    s.fill(look.skin).rect(180, 258, 40, 56);
    s.fill(look.skin).moveTo(176, shoulders).lineTo(200, 342).lineTo(224, shoulders);
    switch (look.shirt) {
    case Shirt::Plain:
        break;
    case Shirt::Bands:
        s.fill(look.shirtShade).rect(100, 380, 200, 12).rect(98, 406, 204, 12);
        break;
    case Shirt::Buttons:
        s.fill(look.shirtShade).circle(200, 362, 5).circle(200, 388, 5).circle(200, 414, 5);
        break;
    case Shirt::Pocket:
        s.fill(look.shirtShade).roundRect(226, 356, 40, 34, 6);
        break;
    }
}

// The hair that lies behind the head and the body: long hair, a bun.
void hairBack(ShapeBuilder& s, const PortraitLook& look) {
    switch (look.hair) {
    case Hair::Long:
        // Spans x from 124 to 276 against the face's 138 to 262, so 14 shows on each side. Its
        // lower end is hidden by the body, which is drawn next.
        s.fill(look.hairColour).roundRect(124, 160, 152, 196, 60);
        break;
    case Hair::Bun:
        s.fill(look.hairColour).circle(headX, 134, 30);
        break;
    case Hair::Short:
    case Hair::Curly:
    case Hair::Scarf:
        break;
    }
}

// A scarf round the face, over the neck and down onto the shoulders; the face is drawn over it.
void scarf(ShapeBuilder& s, const PortraitLook& look) {
    // The ellipse is larger than the face all round, which leaves a rim of 16 at the sides and 15
    // on top.
    s.fill(look.accent).ellipse(122, 130, 156, 176);
    s.fill(look.accent).moveTo(126, 240).curveTo(126, 346, headX, 352).curveTo(274, 346, 274, 240);
}

// Hair over the top of the head, from ear to ear, with a curved hairline.
void cap(ShapeBuilder& s, std::string_view colour) {
    // The outer edge passes through 134 and the hairline through 164 at the centre, so the hair
    // covers the face's top at 145.
    s.fill(colour).moveTo(136, 214).curveTo(128, 138, headX, 134).curveTo(272, 138, 264, 214);
    s.curveTo(252, 166, headX, 164).curveTo(148, 166, 136, 214);
}

void hairFront(ShapeBuilder& s, const PortraitLook& look) {
    switch (look.hair) {
    case Hair::Short:
    case Hair::Long:
    case Hair::Bun:
        cap(s, look.hairColour);
        break;
    case Hair::Curly:
        s.fill(look.hairColour).ellipse(144, 136, 112, 44);
        // Nine curls from 190 to 350 degrees form an arch over the head: the sine is negative
        // there, and with y growing downwards that means up. At 270 degrees the curl's centre is
        // at 196 - 58 = 138.
        for (int degrees = 190; degrees <= 350; degrees += 20) {
            const double t = degrees * std::numbers::pi / 180;
            s.circle(headX + 64 * std::cos(t), 196 + 58 * std::sin(t), 20);
        }
        break;
    case Hair::Scarf:
        cap(s, look.accent);
        break;
    }
}

void accessory(ShapeBuilder& s, const PortraitLook& look) {
    switch (look.accessory) {
    case Accessory::Glasses:
        // The lenses are centred on the eyes of the poses, 176 and 224 at height 222. The bridge
        // and side pieces start on the rims, as in 176 + 17 = 193.
        s.stroke(3, line).circle(176, 222, 17);
        s.stroke(3, line).circle(224, 222, 17);
        s.stroke(3, line).moveTo(193, 220).curveTo(headX, 213, 207, 220);
        s.stroke(3, line).moveTo(159, 218).lineTo(140, 213);
        s.stroke(3, line).moveTo(241, 218).lineTo(260, 213);
        break;
    case Accessory::Hat:
        s.fill(look.shirtShade).ellipse(116, 144, 168, 28).roundRect(148, 88, 104, 72, 16);
        s.fill(look.accent).rect(148, 134, 104, 10);
        break;
    case Accessory::Necklace:
        s.stroke(3, gold).moveTo(178, 312).curveTo(headX, 356, 222, 312);
        // The chain's control point at 356 makes it hang to 334 in the middle, where the pendant
        // sits.
        s.fill(gold).circle(headX, 334, 7);
        break;
    case Accessory::BowTie:
        s.fill(look.accent).moveTo(headX, 312).lineTo(178, 298).lineTo(178, 326);
        s.fill(look.accent).moveTo(headX, 312).lineTo(222, 298).lineTo(222, 326);
        s.fill(look.shirtShade).circle(headX, 312, 5);
        break;
    case Accessory::Flower:
        // Five petals stand 72 degrees apart; the gold centre comes last to cover where they meet.
        for (int i = 0; i < 5; ++i) {
            const double t = i * 2 * std::numbers::pi / 5;
            s.fill(petal).circle(250 + 10 * std::cos(t), 160 + 10 * std::sin(t), 9);
        }
        s.fill(gold).circle(250, 160, 6);
        break;
    case Accessory::Earrings:
        s.fill(gold).circle(137, 246, 5).circle(263, 246, 5);
        break;
    }
}

} // namespace

Portrait drawPortrait(const PortraitLook& look) {
    Portrait portrait;
    portrait.backdrop = backdrop(look);
    hairBack(portrait.figureBack, look);
    body(portrait.figureBack, look);
    if (look.hair == Hair::Scarf) {
        // Must follow the body, or the shirt would cover the scarf's lower part.
        scarf(portrait.figureBack, look);
    } else {
        // Ears are drawn only without a scarf, since the head layer lies above the scarf and would
        // show them over it. They come before the face, which covers their inner sides.
        portrait.head.fill(look.skin).circle(137, 222, 13).circle(263, 222, 13);
    }
    portrait.head.fill(look.skin).ellipse(headX - faceRx, headY - faceRy, 2 * faceRx, 2 * faceRy);
    portrait.head.stroke(3, look.skinShade).moveTo(201, 226).curveTo(193, 242, 203, 244);
    hairFront(portrait.figureFront, look);
    // Drawn after the hair so that a hat or flower lies on it.
    accessory(portrait.figureFront, look);
    return portrait;
}

} // namespace brisalm::content
