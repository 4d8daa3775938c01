/*
 * Builds the letter screen on its single root frame, counting depths upwards so that each clip
 * lies above those placed before it: the heading, the sound toggle, the waving hand, then the grid
 * of tiles. The two plate symbols are made once and shared by all the tiles; letterButton adds
 * just the glyph and the button that joins it to them. The frame's sound is attached last.
 */
#include "tool/LetterScreen.h"

#include "tool/ChordSound.h"
#include "tool/Chrome.h"
#include "tool/Geometry.h"
#include "tool/Layers.h"
#include "tool/LetterLook.h"
#include "tool/Palette.h"
#include "tool/ScreenMap.h"
#include "tool/SignPopup.h"
#include "tool/SoundToggle.h"

#include <string>

namespace brisalm::content {

namespace {

using namespace geometry;

constexpr int columns = 4;
// Four tiles and the three gaps between them fill the content width exactly, so a change to
// `columns` resizes the tiles instead of overflowing the row.
constexpr double tileWidth = (contentWidth - (columns - 1) * gap) / columns;
constexpr double tileHeight = 88;
constexpr double gridTop = contentTop + headingHeight + gap;
constexpr double tileEdge = 1.5;
constexpr double letterSize = 40;
constexpr double markWidth = 24; // the amber mark along the tile's foot
constexpr double markHeight = 4;
constexpr double markInset = 10;
constexpr double tileMarkSpace = markInset + markHeight; // kept clear of the letter
// The same inset serves across and down: it centres the round button in the heading's height and
// keeps it equally far from the left margin.
constexpr double toggleInset = (headingHeight - roundButtonSize) / 2;
constexpr double greetingGap = 48; // from the toggle to the waving hand's wrist, clear of the toggle

std::string tilePlate(Widgets& kit, std::string name, std::string_view fill) {
    ShapeBuilder shape;
    shape.fillAndStroke(fill, tileEdge, palette::cardEdge)
        .roundRect(0, 0, tileWidth, tileHeight, cornerRadius);
    // The mark spans y 78 to 82 of the 88 high tile, and a corner radius of half its height gives
    // it round ends.
    shape.fill(palette::amber)
        .roundRect((tileWidth - markWidth) / 2, tileHeight - markInset, markWidth, markHeight,
                   markHeight / 2);
    return kit.document().add(std::move(name), shape);
}

// The tile of one letter: the plate and the letter, pressed a shade darker.
std::string letterButton(Widgets& kit, const shell::Letter& letter, const std::string& up,
                         const std::string& down) {
    const std::string stem = "Letter" + symbolStem(letter);
    const std::string glyph = kit.document().add(stem + "Glyph", TextSpec{.text = std::string(letter.glyph),
                                                                          .size = letterSize,
                                                                          .colour = palette::tealPressed,
                                                                          .align = Align::Center,
                                                                          .width = tileWidth,
                                                                          .weight = Weight::Bold});
    // The letter is centred in the 74 units left above the mark's space, at y 37 instead of the
    // tile's middle at 44. Both states use this layer, so the letter stays put when pressed.
    const Layer glyphLayer{glyph, 0, typography::topForLetter(letterSize, (tileHeight - tileMarkSpace) / 2)};
    return kit.document().addButton(stem + "Button", {{up}, glyphLayer}, {{down}, glyphLayer});
}

} // namespace

void placeLetterScreen(Widgets& kit, ClipBuilder& root) {
    const Span frame{screens::letters, screens::letters};
    int depth = layers::screen;
    placeHeading(kit, root, headingText(kit, "LettersHeading", "اختر حرفًا"), frame, depth);
    // Two depths are set aside for the heading before the toggle takes the next one.
    depth += 2;
    root.place({.symbol = soundToggle(kit),
                .name = "soundToggle",
                .depth = depth++,
                .span = frame,
                .x = margin + toggleInset,
                .y = contentTop + toggleInset});
    // A small hand waves beside the toggle; the sign clip's end action moves only its own holder.
    root.place(greetingSign(kit), depth++, frame, margin + toggleInset + roundButtonSize + greetingGap,
               contentTop + headingHeight - toggleInset);

    const std::string up = tilePlate(kit, "LetterTile", palette::card);
    const std::string down = tilePlate(kit, "LetterTilePressed", palette::cardPressed);
    const auto& table = shell::letterTable;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto column = static_cast<double>(i % columns);
        const auto row = static_cast<double>(i / columns);
        // Column 0 is the rightmost, so x falls as the column grows: i = 5 gives column 1, row 1,
        // the second tile from the right in the second row.
        const double x = stageWidth - margin - tileWidth - column * (tileWidth + gap);
        const double y = gridTop + row * (tileHeight + gap);
        root.place({.symbol = letterButton(kit, table[i], up, down),
                    .name = std::string(table[i].button),
                    .depth = depth++,
                    .span = frame,
                    .x = x,
                    .y = y});
    }

    root.sound(screens::letters, kit.document().addSound("LetterScreenChord", makeChordWav()));
}

} // namespace brisalm::content
