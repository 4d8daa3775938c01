#include "tool/VideoItem.h"

#include "tool/Geometry.h"
#include "tool/Layers.h"
#include "tool/MediaFiles.h"
#include "tool/Palette.h"
#include "tool/PaneArea.h"

namespace brisalm::content {

namespace {

using namespace geometry;

// The bar, in the item's own coordinates; the item stands at the foot of the stage.
constexpr double barWidth = contentWidth;
constexpr double barHeight = 76;
// This is the item's origin on the stage. Positions inside the item are relative to it, so a
// height measured on the stage must have barTop taken off, as in hostY.
constexpr double barTop = stageHeight - barHeight - gap;
constexpr double buttonSize = 56;
constexpr double buttonX = barWidth - gap - buttonSize;
constexpr double buttonY = (barHeight - buttonSize) / 2;
constexpr double spinnerRadius = 15;
constexpr double spinnerX = gap + 4 + spinnerRadius;
constexpr double textRight = buttonX - gap;
constexpr double statusX = spinnerX + spinnerRadius + 8;
constexpr double statusWidth = 72;
constexpr double titleX = statusX + statusWidth;
// The title gets what is left between the status column and the button, so widening either of them
// also narrows the title and the stored state below it.
constexpr double titleWidth = textRight - titleX;
constexpr double titleSize = 20;
constexpr double badgeSize = 15;
// The host clip lies over the picture area of a page (on the About screen, over its text): a dark
// screen of the panes' box with the video, which plays from the host's origin at its own size
// (the sample videos are 320 × 240), in its middle.
constexpr double videoWidth = 320;
constexpr double videoHeight = 240;
constexpr double screenInsetX = (paneArea::width - videoWidth) / 2;
constexpr double screenInsetY = (paneArea::height - videoHeight) / 2;
constexpr double pictureTop = contentTop + headingHeight + gap;
constexpr double hostX = paneArea::insetX + screenInsetX;
// The first three terms give the top of the video on the stage; taking off barTop turns that into
// the item's coordinates, which are negative for a picture above the bar.
constexpr double hostY = pictureTop + paneArea::insetY + screenInsetY - barTop;

constexpr int spinnerFrames = 24;
constexpr double warningInset = 6;
constexpr int warningFadeFrames = 8;
constexpr int warningHoldFrames = 90; // three seconds
// Frame 1 empty, then fade in, hold and fade out, and an empty last frame where it stops: played
// again from frame 2 at a later failure, it shows again.
constexpr int warningFrames = 2 + warningFadeFrames + warningHoldFrames + warningFadeFrames + 1;

std::string bar(Widgets& kit) {
    ShapeBuilder shape;
    shape.fillAndStroke(palette::card, 1.5, palette::cardEdge)
        .roundRect(0, 0, barWidth, barHeight, cornerRadius);
    return kit.document().add("VideoBar", shape);
}

// A play sign for the button: a triangle pointing the way a video runs.
std::string playButton(Widgets& kit) {
    // The corners are fixed for a 56-pixel disc: 17 and 39 lie equally far from its middle at 28,
    // and the mean of the three x values is about 27.7. A change of buttonSize needs new corners.
    ShapeBuilder glyph;
    glyph.fill(palette::white).moveTo(22, 17).lineTo(39, 28).lineTo(22, 39);
    const std::string sign = kit.document().add("VideoPlaySign", glyph);
    return kit.plated("VideoButton", kit.disc(buttonSize, palette::teal),
                      kit.disc(buttonSize, palette::tealPressed), {{sign}});
}

std::string text(Widgets& kit, std::string name, std::string words, double size, std::string_view colour,
                 double width, Weight weight = Weight::Regular, Align align = Align::Right) {
    return kit.document().add(std::move(name), TextSpec{.text = std::move(words),
                                                        .size = size,
                                                        .colour = colour,
                                                        .align = align,
                                                        .width = width,
                                                        .weight = weight});
}

// Frame 1: not stored, a hollow ring; frame 2: stored, a filled teal dot with a tick.
std::string storedState(Widgets& kit) {
    const double mark = 14;
    // The mark is centred on the visible middle of the words, not on their line box: 1.11 × 15
    // puts it 16.65 below the top.
    const double markY = typography::uiMetrics.inkCentre * badgeSize;
    ShapeBuilder ring;
    // The radius is one less than the filled dot's to leave room for the outer half of the 2-wide
    // stroke, so both marks look equally large.
    ring.stroke(2, palette::inkSoft).circle(titleWidth - mark / 2, markY, mark / 2 - 1);
    ShapeBuilder tick;
    tick.fill(palette::teal).circle(titleWidth - mark / 2, markY, mark / 2);
    tick.stroke(2, palette::white)
        .moveTo(titleWidth - mark + 3.5, markY)
        .lineTo(titleWidth - mark / 2 - 1, markY + 3)
        .lineTo(titleWidth - 3.5, markY - 3);
    // The words are right-aligned in this width, so they end 6 pixels short of the mark.
    const double wordsWidth = titleWidth - mark - 6;
    ClipBuilder clip(2);
    // The clip is held so that the two states do not alternate by themselves. They can use the
    // same depths because their spans do not overlap.
    clip.stopped();
    clip.place(kit.document().add("VideoNotStoredMark", ring), 1, {1, 1});
    clip.place(
        text(kit, "VideoNotStoredText", "غير محفوظ على الجهاز", badgeSize, palette::inkSoft, wordsWidth), 2,
        {1, 1});
    clip.place(kit.document().add("VideoStoredMark", tick), 1, {2, 2});
    clip.place(
        text(kit, "VideoStoredText", "محفوظ على الجهاز", badgeSize, palette::teal, wordsWidth, Weight::Bold),
        2, {2, 2});
    return kit.document().add("VideoStoredState", clip);
}

// A three-quarter ring turning about its centre, once a second and a quarter.
std::string spinner(Widgets& kit) {
    ShapeBuilder track;
    track.stroke(3.5, palette::tealMist).circle(0, 0, spinnerRadius);
    ShapeBuilder arc;
    arc.stroke(3.5, palette::teal).arc(0, 0, spinnerRadius, 0, 270);
    ClipBuilder clip(spinnerFrames);
    clip.place(kit.document().add("VideoSpinnerTrack", track), 1, {1, spinnerFrames});
    // The last key is at 360 × 23 / 24 = 345 degrees, one 15-degree step short of a full turn. The
    // loop back to frame 1 makes that last step; a key at 360 would show the same position twice
    // and make the ring hesitate.
    clip.place({.symbol = kit.document().add("VideoSpinnerArc", arc),
                .depth = 2,
                .span = {1, spinnerFrames},
                .keys = {{.frame = 1},
                         {.frame = spinnerFrames, .rotation = 360.0 * (spinnerFrames - 1) / spinnerFrames}}});
    return kit.document().add("VideoSpinner", clip);
}

// The warning's keys at (x, y): faded in from frame 2, held, faded out by its last shown frame.
std::vector<Key> fadeInAndOut(double x, double y) {
    const int shownFrom = 2 + warningFadeFrames;
    const int shownUntil = shownFrom + warningHoldFrames;
    return {{.frame = 2, .x = x, .y = y, .alpha = 0},
            {.frame = shownFrom, .x = x, .y = y, .alpha = 1},
            {.frame = shownUntil, .x = x, .y = y, .alpha = 1},
            {.frame = shownUntil + warningFadeFrames, .x = x, .y = y, .alpha = 0}};
}

// Empty at rest on frame 1; played from frame 2, a rose banner fades in over the text, stays for
// three seconds and fades out.
std::string warning(Widgets& kit) {
    const double width = textRight - statusX + 4;
    const double height = barHeight - 2 * warningInset;
    ShapeBuilder plate;
    plate.fill(palette::rose).roundRect(0, 0, width, height, smallRadius);
    const double size = 17;
    const std::string words = text(kit, "VideoWarningText", "لا يوجد اتصال بالإنترنت", size, palette::white,
                                   width - 2 * gap, Weight::Bold, Align::Center);
    ClipBuilder clip(warningFrames);
    clip.stopped().stopAt(warningFrames);
    const Span shown{2, warningFrames - 1};
    const std::string plateSymbol = kit.document().add("VideoWarningPlate", plate);
    clip.place(
        {.symbol = plateSymbol, .depth = 1, .span = shown, .keys = fadeInAndOut(statusX - 4, warningInset)});
    clip.place(
        {.symbol = words,
         .depth = 2,
         .span = shown,
         .keys = fadeInAndOut(statusX - 4 + gap, warningInset + typography::topForCentre(typography::uiFont,
                                                                                         size, height / 2))});
    return kit.document().add("VideoWarning", clip);
}

// The dark frame in which the stored video plays; the loader comes on top of it.
std::string host(Widgets& kit) {
    ShapeBuilder screen;
    // The clip's origin is the top left corner of the video, so the screen around it starts at
    // negative offsets. hostX and hostY add the same insets back, which brings the screen's edge
    // onto the panes' box.
    screen.fill(palette::ink)
        .roundRect(-screenInsetX, -screenInsetY, paneArea::width, paneArea::height, smallRadius);
    ClipBuilder clip(1);
    clip.place(kit.document().add("VideoScreen", screen), 1, {1, 1});
    return kit.document().add("VideoHost", clip);
}

// The item's timeline, shared by every stem's symbol.
struct ItemParts {
    std::string bar, button, title, stored, spinner, status, warning, host;
};

ItemParts parts(Widgets& kit) {
    // The values fill ItemParts by position and its fields are all strings, so a different order
    // would still compile but put symbols in the wrong places.
    return {
        bar(kit),
        playButton(kit),
        text(kit, "VideoTitle", "شاهد الفيديو", titleSize, palette::ink, titleWidth, Weight::Bold),
        storedState(kit),
        spinner(kit),
        text(kit, "VideoPercentage", "", titleSize, palette::teal, statusWidth, Weight::Bold, Align::Center),
        warning(kit),
        host(kit)};
}

ClipBuilder itemClip(const ItemParts& p, const std::string& stem) {
    constexpr Span rest{2, 2};
    constexpr Span restAndShowing{2, 3};
    // The title is centred at 0.34 × 76 = 25.84, which gives a top of 4. The stored state starts
    // at 38, so its words are centred near 54.65, under the title.
    const double titleY = typography::topForCentre(typography::uiFont, titleSize, barHeight * 0.34);
    const double badgeY = barHeight * 0.5;
    ClipBuilder clip(3);
    clip.className("VideoItem").param(stem).label("ss", 3);
    clip.place(p.bar, 1, {1, 3});
    clip.place(p.title, 2, restAndShowing, titleX, titleY);
    clip.place(
        {.symbol = p.stored, .name = "vv", .depth = 3, .span = restAndShowing, .x = titleX, .y = badgeY});
    clip.place(
        {.symbol = p.button, .name = "btn1", .depth = 4, .span = restAndShowing, .x = buttonX, .y = buttonY});
    clip.place({.symbol = p.spinner,
                .name = "loading",
                .depth = 5,
                .span = rest,
                .x = spinnerX,
                .y = barHeight / 2});
    clip.place({.symbol = p.status,
                .name = "status1",
                .depth = 6,
                .span = rest,
                .x = statusX,
                .y = typography::topForCentre(typography::uiFont, titleSize, barHeight / 2)});
    // No position is given here because the banner's own keys already hold its offset within the
    // bar.
    clip.place({.symbol = p.warning, .name = "ww", .depth = 7, .span = rest});
    clip.place({.symbol = p.host, .name = "mc1", .depth = 8, .span = {3, 3}, .x = hostX, .y = hostY});
    return clip;
}

} // namespace

void placeVideoItems(Widgets& kit, ClipBuilder& root) {
    // The parts have fixed symbol names, so they are made once, ahead of the items; each item then
    // refers to them by name.
    const ItemParts shared = parts(kit);
    auto place = [&](const std::string& stem, int frame) {
        const std::string symbol = kit.document().add("VideoItem" + stem, itemClip(shared, stem));
        root.place({.symbol = symbol,
                    .name = "video",
                    .depth = layers::videoItem,
                    .span = {frame, frame},
                    .x = margin,
                    .y = barTop});
    };
    for (int character = 1; character <= screens::characterCount; ++character) {
        place(mediaStem(character), screens::characterPage(character));
    }
    place("AboutUs", screens::about);
}

} // namespace brisalm::content
