/*
 * Builds the opening animation and places it on the root's intro frame. Small helpers add the
 * still symbols, introClip moves them with keyframes inside a clip of 100 frames, and
 * placeIntroScreen lays that clip over a full-stage background. The ring and logo grow around a
 * common centre while they fade in, then the name and the tagline rise into place one after the
 * other. The keyframe constants set this order, and must stay increasing within each placement and
 * no greater than introFrames.
 */
#include "tool/IntroScreen.h"

#include "tool/AppIcon.h"
#include "tool/Geometry.h"
#include "tool/Layers.h"
#include "tool/Palette.h"
#include "tool/ScreenMap.h"

namespace brisalm::content {

namespace {

using namespace geometry;

constexpr double ringRadius = 96;
constexpr double logoCentreY = 320;
constexpr double nameSize = 56;
constexpr double nameCentreY = 480;
constexpr double taglineSize = 22;
constexpr double taglineCentreY = 550;
constexpr double riseBy = 24; // the texts rise into place as they appear

// Keyframes of the intro's animation.
constexpr int logoPeak = 24;   // the logo overshoots a little ...
constexpr int logoSettle = 32; // ... and settles
constexpr int ringShown = 40;
constexpr int nameStart = 20;
constexpr int nameShown = 44;
constexpr int taglineStart = 40;
// The last movement ends here, which leaves 30 frames, one second at 30 frames a second, before
// introEndFrame.
constexpr int taglineShown = 64;

constexpr double logoStartScale = 0.4;
constexpr double logoPeakScale = 1.08;
constexpr double ringStartScale = 0.8;
constexpr double ringAlpha = 0.6;

std::string background(Widgets& kit) {
    ShapeBuilder shape;
    shape.fill(palette::tealNight).rect(0, 0, stageWidth, stageHeight);
    // The circles are centred on the top right and bottom left corners of the stage, so a quarter
    // of each falls inside it.
    shape.fill(palette::tealDeep).circle(stageWidth, 0, 260).circle(0, stageHeight, 320);
    return kit.document().add("IntroBackground", shape);
}

// The logo, drawn around its centre so that it scales in place.
std::string logo(Widgets& kit) {
    ShapeBuilder shape;
    drawLogo(shape, 0, 0, 1);
    return kit.document().add("IntroLogo", shape);
}

std::string ring(Widgets& kit) {
    ShapeBuilder shape;
    // Drawn around the origin, as the logo is, so that scaling leaves its centre in place.
    shape.stroke(3, palette::amberLight).circle(0, 0, ringRadius);
    return kit.document().add("IntroRing", shape);
}

// The box is as wide as the stage, so centred text needs no horizontal offset when it is placed.
std::string line(Widgets& kit, std::string name, std::string text, double size, std::string_view colour,
                 Weight weight) {
    return kit.document().add(std::move(name), TextSpec{.text = std::move(text),
                                                        .size = size,
                                                        .colour = colour,
                                                        .align = Align::Center,
                                                        .width = stageWidth,
                                                        .weight = weight});
}

// A text that rises into place and fades in between two frames of the intro.
Placement risingText(std::string symbol, int depth, double size, double centreY, int start, int shown) {
    const double y = typography::topForCentre(typography::uiFont, size, centreY);
    return {.symbol = std::move(symbol),
            .depth = depth,
            .span = {1, introFrames},
            .keys = {{.frame = 1, .y = y + riseBy, .alpha = 0},
                     {.frame = start, .y = y + riseBy, .alpha = 0},
                     {.frame = shown, .y = y}}};
}

std::string introClip(Widgets& kit) {
    const double centreX = stageWidth / 2;
    ClipBuilder clip(introFrames);
    // The end frame travels with the clip as its parameter, so the class and the artwork share one
    // constant.
    clip.className("IntroClip").param(introEndFrame);
    // The ring lies behind the logo. It grows from a radius of 76.8 to 96 and stays partly
    // transparent at its last key.
    clip.place({.symbol = ring(kit),
                .depth = 1,
                .span = {1, introFrames},
                .keys = {{.frame = 1,
                          .x = centreX,
                          .y = logoCentreY,
                          .scaleX = ringStartScale,
                          .scaleY = ringStartScale,
                          .alpha = 0},
                         {.frame = ringShown, .x = centreX, .y = logoCentreY, .alpha = ringAlpha}}});
    // The scale goes from 0.4 to 1.08 at frame 24 and back to full size at 32. The last key gives
    // no scale, as the symbol is drawn at its final size.
    clip.place({.symbol = logo(kit),
                .depth = 2,
                .span = {1, introFrames},
                .keys = {{.frame = 1,
                          .x = centreX,
                          .y = logoCentreY,
                          .scaleX = logoStartScale,
                          .scaleY = logoStartScale,
                          .alpha = 0},
                         {.frame = logoPeak,
                          .x = centreX,
                          .y = logoCentreY,
                          .scaleX = logoPeakScale,
                          .scaleY = logoPeakScale},
                         {.frame = logoSettle, .x = centreX, .y = logoCentreY}}});
    clip.place(risingText(line(kit, "IntroName", "بريسالم", nameSize, palette::white, Weight::Bold), 3,
                          nameSize, nameCentreY, nameStart, nameShown));
    // The tagline starts at frame 40, while the name is still moving until 44, so the two
    // movements overlap a little.
    clip.place(risingText(line(kit, "IntroTagline", "شخصيات من الألف إلى الياء", taglineSize,
                               palette::amberLight, Weight::Regular),
                          4, taglineSize, taglineCentreY, taglineStart, taglineShown));
    return kit.document().add("IntroClip", clip);
}

} // namespace

void placeIntroScreen(Widgets& kit, ClipBuilder& root) {
    const Span frame{screens::intro, screens::intro};
    root.place(background(kit), layers::introBackground, frame);
    // The root shows this for a single frame; the animation runs on the clip's own 100 frames.
    root.place({.symbol = introClip(kit), .name = "intro", .depth = layers::intro, .span = frame});
}

} // namespace brisalm::content
