/*
 * Lays the character pages out on the root timeline. What looks the same on every page (cards,
 * picture sign, buttons, toggle) is placed once over the whole span, while the heading text and
 * the pane holder are placed once per character on that character's frame. Everything shares one
 * band of depths counted from layers::screen, so the offsets added there decide what covers what.
 */
#include "tool/CharacterPages.h"

#include "tool/Chrome.h"
#include "tool/Geometry.h"
#include "tool/Layers.h"
#include "tool/Looks.h"
#include "tool/Palette.h"
#include "tool/PaneArea.h"
#include "tool/PaneHolder.h"
#include "tool/ScreenMap.h"

#include <string>

namespace brisalm::content {

namespace {

using namespace geometry;

constexpr double paneTop = contentTop + headingHeight + gap;
constexpr double paneHeight = paneArea::cardHeight;
constexpr double placeholderIconScale = 3;
constexpr double placeholderAlpha = 0.35;

// The row of controls lies two gaps below the pane card, so a change of the card's height moves
// the row with it.
constexpr double controlsTop = paneTop + paneHeight + 2 * gap;
constexpr double stepWidth = 136;
// What two step buttons and two gaps leave of the content width, so that the three controls
// together fill it exactly.
constexpr double toggleWidth = contentWidth - 2 * (stepWidth + gap);
constexpr double previousX = stageWidth - margin - stepWidth; // right: "previous" in a right-to-left book
constexpr double toggleX = margin + stepWidth + gap;
constexpr double nextX = margin;

// The picture area under the pane holder: a card with a faint picture sign until a pane covers it.
std::string paneCard(Widgets& kit) {
    ShapeBuilder shape;
    shape.fillAndStroke(palette::card, 1.5, palette::cardEdge)
        .roundRect(0, 0, contentWidth, paneHeight, cornerRadius);
    return kit.document().add("PaneCard", shape);
}

std::string paneToggle(Widgets& kit) {
    // Each frame holds one button: `txt` on frame 1, `image` on frame 2. Their spans do not
    // overlap, so both can use depth 1, and the clip is stopped so that it does not alternate
    // between them by itself.
    ClipBuilder clip(2);
    clip.className("PaneToggle").stopped();
    clip.place({.symbol = kit.pillButton("ShowTextButton", "النص", looks::quiet, toggleWidth, pillHeight,
                                         PillIcon{Icon::Text, Side::Right}),
                .name = "txt",
                .depth = 1,
                .span = {1, 1}});
    clip.place({.symbol = kit.pillButton("ShowPictureButton", "الصورة", looks::quiet, toggleWidth, pillHeight,
                                         PillIcon{Icon::Picture, Side::Right}),
                .name = "image",
                .depth = 1,
                .span = {2, 2}});
    return kit.document().add("PaneToggle", clip);
}

// Takes three depths, from `depth` to `depth + 2`; the caller must keep them free over all the
// character pages.
void placeControls(Widgets& kit, ClipBuilder& root, int depth) {
    const Span pages = screens::characterPages;
    root.place({.symbol = kit.pillButton("PreviousButton", "السابق", looks::primary, stepWidth, pillHeight,
                                         PillIcon{Icon::Previous, Side::Right}),
                .name = "previousIt",
                .depth = depth,
                .span = pages,
                .x = previousX,
                .y = controlsTop});
    root.place({.symbol = kit.pillButton("NextButton", "التالي", looks::primary, stepWidth, pillHeight,
                                         PillIcon{Icon::Next, Side::Left}),
                .name = "nextIt",
                .depth = depth + 1,
                .span = pages,
                .x = nextX,
                .y = controlsTop});
    root.place({.symbol = paneToggle(kit),
                .name = "ti",
                .depth = depth + 2,
                .span = pages,
                .x = toggleX,
                .y = controlsTop});
}

} // namespace

void placeCharacterPages(Widgets& kit, ClipBuilder& root, const CharacterTable& characters) {
    const Span pages = screens::characterPages;
    const int depth = layers::screen;
    root.place(headingCard(kit), depth, pages, margin, contentTop);
    root.place(paneCard(kit), depth + 2, pages, margin, paneTop);
    const double iconSize = iconGrid * placeholderIconScale;
    // The position is that of the scaled icon's top left corner, so centring has to use the size
    // after scaling, three times the icon grid.
    root.place({.symbol = kit.icon(Icon::Picture, palette::cardEdge),
                .depth = depth + 3,
                .span = pages,
                .keys = {{.frame = pages.from,
                          .x = (stageWidth - iconSize) / 2,
                          .y = paneTop + (paneHeight - iconSize) / 2,
                          .scaleX = placeholderIconScale,
                          .scaleY = placeholderIconScale,
                          .alpha = placeholderAlpha}}});
    // A page's span is a single frame, so the headings can all share one depth and the pane
    // holders another: character 12 is placed on frame 47 only, character 13 on frame 48 only.
    for (const Character& character : characters.all()) {
        const int frame = screens::characterPage(character.number);
        const Span page{frame, frame};
        const std::string title = headingText(kit, pageHeadingSymbol(character.number), character.name);
        placeHeadingText(root, title, page, depth + 1);
        // The holder lies above the card and the picture sign, at offsets 2 and 3, so that a pane
        // shown in it hides them.
        root.place({.symbol = paneHolder(kit, character),
                    .name = "cb1_m",
                    .depth = depth + 4,
                    .span = page,
                    .x = margin,
                    .y = paneTop});
    }
    // Offset 10 puts the controls above the pane holder at offset 4.
    placeControls(kit, root, depth + 10);
}

// The number goes into the name without padding, so 7 gives "CharacterHeading7". The symbol is
// created under this name above, so other code should ask here for it and not build it again.
std::string pageHeadingSymbol(int number) {
    return "CharacterHeading" + std::to_string(number);
}

std::string textHolderCard(int number) {
    return "TextHolderCard" + std::to_string(number);
}

} // namespace brisalm::content
