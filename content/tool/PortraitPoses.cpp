/*
 * Draws each pose into a shape of its own, complete in itself, since just one is shown at a time.
 * The sky thing goes in first and the features follow, so whatever overlaps it lies in front.
 * Small helpers draw one feature each from a few amounts, and the poses differ in which helpers
 * they call and how far they lift or widen the result. All points are those of the portrait's box,
 * with y growing downwards.
 */
#include "tool/PortraitPoses.h"

namespace brisalm::content {

namespace {

constexpr const char* eye = "#2B2B2B";
constexpr const char* white = "#FFFFFF";
constexpr const char* mouth = "#8E3734";
constexpr const char* cheek = "#F08A8A66";
constexpr const char* sun = "#E0A43A";
constexpr const char* sunGlow = "#F3D28F";
constexpr const char* cloud = "#FFFFFF";
constexpr const char* sparkle = "#FFFFFF";
// The glasses in Portrait.cpp are drawn round these eye centres with numbers of their own, so the
// two must change together.
constexpr double eyeY = 222;
constexpr double leftEye = 176;
constexpr double rightEye = 224;

enum class Glow { No, Yes };

// A position and a size factor, where 1 is the drawn size.
struct Spot {
    double x;
    double y;
    double scale;
};

// lookUp is subtracted from y, so a larger value raises the eye and its highlight together.
void openEyes(ShapeBuilder& s, double lookUp) {
    for (double x : {leftEye, rightEye}) {
        s.fill(eye).ellipse(x - 7, eyeY - 9 - lookUp, 14, 18);
        s.fill(white).circle(x + 2, eyeY - 4 - lookUp, 3);
    }
}

void closedEyes(ShapeBuilder& s) {
    for (double x : {leftEye, rightEye}) {
        // The control point lies above the ends, so the lid arches upwards as in a laugh.
        s.stroke(3.5, eye).moveTo(x - 9, eyeY + 2).curveTo(x, eyeY - 10, x + 9, eyeY + 2);
    }
}

// lift raises the whole brow without changing its arch.
void brows(ShapeBuilder& s, std::string_view colour, double lift) {
    for (double x : {leftEye, rightEye}) {
        s.stroke(4, colour)
            .moveTo(x - 11, eyeY - 20 - lift)
            .curveTo(x, eyeY - 27 - lift, x + 11, eyeY - 20 - lift);
    }
}

void cheeks(ShapeBuilder& s, double r) {
    s.fill(cheek).circle(158, 250, r).circle(242, 250, r);
}

// depth places the control point, and the line sinks half as far: a depth of 10 takes the middle
// from 260 to 265. width is half the mouth's width.
void smile(ShapeBuilder& s, double width, double depth) {
    s.stroke(3.5, mouth).moveTo(200 - width, 260).curveTo(200, 260 + depth, 200 + width, 260);
}

void openMouth(ShapeBuilder& s) {
    // The lower lip sags to 274 in the middle and the upper to 259. The teeth, drawn over this,
    // stay between them, from about 262 to 266.
    s.fill(mouth).moveTo(180, 256).curveTo(200, 292, 220, 256).curveTo(200, 262, 180, 256);
    s.fill(white).moveTo(186, 259).curveTo(200, 266, 214, 259).lineTo(212, 264).curveTo(200, 269, 188, 264);
}

// The arm raised to wave, from the shoulder up past the face's side.
void wavingArm(ShapeBuilder& s, const PortraitLook& look) {
    // The sleeve has the shirt's colour and starts over the body's left side, so the two join
    // without a seam.
    s.fill(look.shirtColour).moveTo(102, 372).lineTo(66, 270).lineTo(94, 258).lineTo(132, 336);
    s.fill(look.skin).circle(80, 248, 17);
    s.fill(look.skin).roundRect(70, 220, 9, 22, 4.5).roundRect(82, 216, 9, 24, 4.5);
}

// A four-pointed sparkle.
void sparkleAt(ShapeBuilder& s, Spot at) {
    const double r = 12 * at.scale;
    const double w = 3.5 * at.scale;
    // The tips lie r from the centre and the control points only w away on each axis, 12 and 3.5
    // at scale 1. As that is well inside the straight line between tips, the sides curve inwards.
    s.fill(sparkle).moveTo(at.x, at.y - r).curveTo(at.x + w, at.y - w, at.x + r, at.y);
    s.curveTo(at.x + w, at.y + w, at.x, at.y + r).curveTo(at.x - w, at.y + w, at.x - r, at.y);
    s.curveTo(at.x - w, at.y - w, at.x, at.y - r);
}

// Shapes are laid out from the point at, with offsets multiplied by k, so most things grow about
// that point. Glow adds a part or changes a colour, depending on the thing.
void skyThing(ShapeBuilder& s, const PortraitLook& look, Spot at, Glow glow) {
    const double k = at.scale;
    const bool glowing = glow == Glow::Yes;
    switch (look.skyThing) {
    case SkyThing::Sun:
        if (glowing) {
            // The halo comes before the disc so that it shows as a ring: at scale 1.25 the radii
            // are 50 and 35.
            s.fill(sunGlow).circle(at.x, at.y, 40 * k);
        }
        s.fill(sun).circle(at.x, at.y, 28 * k);
        break;
    case SkyThing::Cloud:
        s.fill(cloud).circle(at.x - 20 * k, at.y + 4 * k, 18 * k).circle(at.x + 2 * k, at.y - 8 * k, 24 * k);
        s.fill(cloud)
            .circle(at.x + 26 * k, at.y + 4 * k, 17 * k)
            .roundRect(at.x - 36 * k, at.y, 78 * k, 22 * k, 11 * k);
        if (glowing) {
            // Added after the cloud, so the small sun lies in front of its upper right edge.
            s.fill(sun).circle(at.x + 36 * k, at.y - 22 * k, 12 * k);
        }
        break;
    case SkyThing::Kite:
        s.fill(look.shirtColour)
            .moveTo(at.x, at.y - 32 * k)
            .lineTo(at.x + 22 * k, at.y)
            .lineTo(at.x, at.y + 36 * k);
        s.lineTo(at.x - 22 * k, at.y);
        s.stroke(2, look.shirtShade)
            .moveTo(at.x, at.y + 36 * k)
            .curveTo(at.x + 20 * k, at.y + 60 * k, at.x, at.y + 84 * k);
        s.fill(glowing ? sun : look.accent).circle(at.x + 12 * k, at.y + 56 * k, 5 * k);
        break;
    case SkyThing::Balloon:
        s.stroke(2, look.shirtShade)
            .moveTo(at.x, at.y + 34 * k)
            .curveTo(at.x - 10 * k, at.y + 60 * k, at.x, at.y + 86 * k);
        s.fill(glowing ? sun : look.shirtColour).ellipse(at.x - 24 * k, at.y - 30 * k, 48 * k, 60 * k);
        s.fill(white).ellipse(at.x - 14 * k, at.y - 20 * k, 10 * k, 16 * k);
        break;
    case SkyThing::Birds:
        // The birds' distances from the point are not scaled, only their wings: at scale 1.25 a
        // wing spans 17.5 on the first bird and 21 on the second.
        for (Spot bird : {Spot{at.x - 22, at.y + 8, k}, Spot{at.x + 14, at.y - 10, k * 1.2}}) {
            const double wing = 14 * bird.scale;
            s.stroke(3, glowing ? look.shirtColour : eye)
                .moveTo(bird.x - wing, bird.y)
                .curveTo(bird.x - wing / 2, bird.y - wing / 2, bird.x, bird.y);
            s.curveTo(bird.x + wing / 2, bird.y - wing / 2, bird.x + wing, bird.y);
        }
        break;
    }
}

} // namespace

std::array<ShapeBuilder, poseCount> drawPoses(const PortraitLook& look) {
    std::array<ShapeBuilder, poseCount> poses;

    // The index is the scene's frame less one, so this pose is shown on frame 1.
    ShapeBuilder& rest = poses[0];
    skyThing(rest, look, {76, 84, 1}, Glow::No);
    cheeks(rest, 10);
    openEyes(rest, 0);
    brows(rest, look.hairColour, 0);
    smile(rest, 14, 10);

    ShapeBuilder& waving = poses[1];
    // From the rest pose the sky thing moves 20 right and 20 up and grows by 15 percent.
    skyThing(waving, look, {96, 64, 1.15}, Glow::No);
    wavingArm(waving, look);
    cheeks(waving, 11);
    openEyes(waving, 3);
    brows(waving, look.hairColour, 6);
    openMouth(waving);

    ShapeBuilder& laughing = poses[2];
    skyThing(laughing, look, {86, 74, 1.25}, Glow::Yes);
    // The spots lie clear of the eyes and mouth, two on each side of the face.
    for (Spot spot : {Spot{112, 150, 1}, Spot{300, 128, 0.8}, Spot{318, 250, 1.1}, Spot{84, 300, 0.7}}) {
        sparkleAt(laughing, spot);
    }
    cheeks(laughing, 13);
    closedEyes(laughing);
    brows(laughing, look.hairColour, 4);
    openMouth(laughing);
    return poses;
}

} // namespace brisalm::content
