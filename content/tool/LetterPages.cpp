/*
 * Fills a run of root frames with one page per letter, in the order of the shell's letter table.
 * The heading card, disc and note are placed once across the whole run, while the glyph, name and
 * character entries are placed frame by frame. A letter's entries go into a plain list or, when
 * too tall, into a list holder. Symbol names combine a fixed part with the letter's stem, which
 * keeps them unique as long as the labels differ.
 */
#include "tool/LetterPages.h"

#include "tool/CharacterEntries.h"
#include "tool/Chrome.h"
#include "tool/Geometry.h"
#include "tool/Layers.h"
#include "tool/LetterLook.h"
#include "tool/ListHolder.h"
#include "tool/Palette.h"
#include "tool/ScreenMap.h"
#include "tool/SignPopup.h"

#include <string>

namespace brisalm::content {

namespace {

using namespace geometry;
using typography::topForCentre;
using typography::uiFont;

constexpr double cardHeight = 150;
constexpr double cardPadding = 16;
constexpr double discSize = 118;
// The disc sits at the card's right end, one padding in: 24 + 432 - 16 - 118 = 322.
constexpr double discX = margin + contentWidth - cardPadding - discSize;
constexpr double discY = contentTop + (cardHeight - discSize) / 2;
constexpr double glyphSize = 64;
constexpr double nameSize = 30;
constexpr double nameLeft = margin + cardPadding;
// The name's box fills what the disc leaves, less a padding between them: 322 - 16 - 40 = 266
// pixels.
constexpr double nameWidth = discX - cardPadding - nameLeft;
constexpr double nameCentreY = contentTop + 56;
constexpr double noteSize = 17;
constexpr double noteCentreY = contentTop + 106;
constexpr double listTop = contentTop + cardHeight + gap;
// The window runs from the list's top at 250 to one gap above the stage's bottom: 800 - 12 - 250 =
// 538 pixels high.
constexpr ListWindow listWindow{contentWidth, stageHeight - gap - listTop};

std::string glyph(Widgets& kit, const shell::Letter& letter) {
    return kit.document().add("LetterPageGlyph" + symbolStem(letter),
                              TextSpec{.text = std::string(letter.glyph),
                                       .size = glyphSize,
                                       .colour = palette::white,
                                       .align = Align::Center,
                                       .width = discSize,
                                       .weight = Weight::Bold});
}

std::string name(Widgets& kit, const shell::Letter& letter) {
    return kit.document().add("LetterPageName" + symbolStem(letter),
                              TextSpec{.text = "حرف " + std::string(letterName(letter)),
                                       .size = nameSize,
                                       .colour = palette::tealPressed,
                                       .align = Align::Right,
                                       .width = nameWidth,
                                       .weight = Weight::Bold});
}

// The page's entries, on the page's frame: in a list holder when they are more than its window shows.
void placeEntries(Widgets& kit, ClipBuilder& root, const shell::Letter& letter,
                  const std::vector<const Character*>& characters, Span page, int depth) {
    DocumentBuilder& document = kit.document();
    const std::string stem = symbolStem(letter);
    // A column exactly as tall as the window still fits, so it takes the plain list below.
    if (entryRow::columnHeight(characters.size()) > listWindow.height) {
        const std::string column = entryColumn(kit, stem + "Vertical", characters);
        root.place({.symbol = listHolder(document, stem + "ListHolder", column, listWindow),
                    .name = "listHolder",
                    .depth = depth,
                    .span = page,
                    .x = margin,
                    .y = listTop});
        // The two forms exclude each other: a page has either `listHolder` or `entries`, at the
        // same depth and position.
        return;
    }
    // The column is wrapped in a one-frame clip, so it is reached as `list` inside `entries`. Both
    // names belong to the page's structure and should change only together with the code that
    // looks them up.
    ClipBuilder entries(1);
    entries.place({.symbol = entryColumn(kit, stem + "List", characters), .name = "list", .depth = 1});
    root.place({.symbol = document.add(stem + "Entries", entries),
                .name = "entries",
                .depth = depth,
                .span = page,
                .x = margin,
                .y = listTop});
}

} // namespace

void placeLetterPages(Widgets& kit, ClipBuilder& root, const CharacterTable& characters) {
    const int first = screens::firstLetterPage;
    const auto& table = shell::letterTable;
    // Spans include their last frame, hence the - 1: three letters starting at frame 10 would fill
    // 10 to 12.
    const Span pages{first, first + static_cast<int>(table.size()) - 1};
    const int depth = layers::screen;
    root.place(headingCard(kit, cardHeight), depth, pages, margin, contentTop);
    root.place(kit.disc(discSize, palette::amber), depth + 1, pages, discX, discY);
    root.place(kit.document().add("LetterPageNote", TextSpec{.text = "الشخصيات التي تبدأ بهذا الحرف",
                                                             .size = noteSize,
                                                             .colour = palette::inkSoft,
                                                             .align = Align::Right,
                                                             .width = nameWidth}),
               depth + 2, pages, nameLeft, topForCentre(uiFont, noteSize, noteCentreY));

    // The frame counts up with the table, so a letter's place in the table decides its page, and
    // reordering the table moves the pages.
    int frame = first;
    for (const shell::Letter& letter : table) {
        const Span page{frame, frame};
        // The glyph's box has the disc's width and left edge, which centres it across; the second
        // argument is the disc's middle, 104 + 59 = 163.
        root.place(glyph(kit, letter), depth + 3, page, discX,
                   typography::topForLetter(glyphSize, discY + discSize / 2));
        root.place(name(kit, letter), depth + 4, page, nameLeft, topForCentre(uiFont, nameSize, nameCentreY));
        // Depths 3 to 5 above the base are used again on every page, which works because each page
        // is a single frame of its own.
        placeEntries(kit, root, letter, characters.ofLetter(letter.label), page, depth + 5);
        ++frame;
    }
    // The popup gets the same run of frames as the shared heading, so it is available on every
    // letter page.
    placeSignPopup(kit, root, pages, characters);
}

} // namespace brisalm::content
