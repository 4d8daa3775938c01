/*
 * Builds one character's picture as a document of its own with a single-frame root. One look,
 * chosen from the number and figure, feeds both the still artwork and the poses, so hair and
 * clothes colours agree between them. The still layers lie in the root and the poses in a nested
 * clip, which can change frame without touching them.
 */
#include "tool/PictureFile.h"

#include "tool/DocumentBuilder.h"
#include "tool/Geometry.h"
#include "tool/PaneArea.h"
#include "tool/Portrait.h"
#include "tool/PortraitPoses.h"

#include <string>

namespace brisalm::content {

namespace {

constexpr const char* rootName = "Picture";
// The scripted clips' lengths: the advance acts at its frame 120 and the reset at its frame 10,
// and each has frames to spare so that its move comes before it would wrap.
constexpr int advanceFrames = 120;
constexpr int resetFrames = 12;
constexpr double badgeSize = 96;
constexpr double badgeInset = 12;
constexpr double glyphSize = 60;
constexpr const char* badgeGlyphColour = "#FFFFFF";

std::string scene(DocumentBuilder& document, const PortraitLook& look) {
    ClipBuilder advance(advanceFrames);
    advance.className("PictureAdvanceClip");
    ClipBuilder reset(resetFrames);
    reset.className("PictureResetClip");

    ClipBuilder scene(poseCount);
    scene.stopped();
    const auto poses = drawPoses(look);
    for (int frame = 1; frame <= poseCount; ++frame) {
        // Frames count from 1 and the array from 0, so Pose1 is poses[0]. Each pose spans its own
        // frame alone, so all of them can share depth 1.
        scene.place(document.add("Pose" + std::to_string(frame), poses[static_cast<std::size_t>(frame - 1)]),
                    1, {frame, frame});
    }
    scene.place({.symbol = document.add("Advance", advance), .name = "advance", .depth = 2, .span = {1, 2}});
    // The advance clip is absent from frame 3, so there the reset clip alone moves the scene.
    scene.place({.symbol = document.add("Reset", reset), .name = "reset", .depth = 3, .span = {3, 3}});
    return document.add("Scene", scene);
}

// The first letter of the name, on a disc in the colour of the character's clothes.
void placeBadge(DocumentBuilder& document, ClipBuilder& root, const Character& character,
                const PortraitLook& look, int depth) {
    const double x = paneArea::width - badgeInset - badgeSize;
    ShapeBuilder disc;
    disc.fillAndStroke(look.shirtColour, 4, "#FFFFFF").ellipse(0, 0, badgeSize, badgeSize);
    root.place(document.add("Badge", disc), depth, {1, 1}, x, badgeInset);
    // The text box has the disc's x and width, so centring the letter in it centres it on the
    // disc. Its height comes from the disc's middle, 12 + 48 = 60.
    root.place(document.add("BadgeGlyph", TextSpec{.text = std::string(character.letter.glyph),
                                                   .size = glyphSize,
                                                   .colour = badgeGlyphColour,
                                                   .align = Align::Center,
                                                   .width = badgeSize,
                                                   .weight = Weight::Bold}),
               depth + 1, {1, 1}, x, typography::topForLetter(glyphSize, badgeInset + badgeSize / 2));
}

} // namespace

Json buildPictureFile(const Character& character) {
    DocumentBuilder document({paneArea::width, paneArea::height, geometry::frameRate});
    const PortraitLook look = portraitLook(character.number, character.figure);
    const Portrait portrait = drawPortrait(look);

    ClipBuilder root(1);
    root.place(document.add("Backdrop", portrait.backdrop), 1, {1, 1});
    root.place(document.add("FigureBack", portrait.figureBack), 2, {1, 1});
    root.place(document.add("Head", portrait.head), 3, {1, 1});
    // Depth 4 puts the poses over the face at 3 and under the hair and glasses at 5.
    root.place({.symbol = scene(document, look), .name = "scene", .depth = 4});
    root.place(document.add("FigureFront", portrait.figureFront), 5, {1, 1});
    // Takes two depths, 6 for the disc and 7 for the letter.
    placeBadge(document, root, character, look, 6);
    document.add(rootName, root);
    return document.document(rootName);
}

} // namespace brisalm::content
