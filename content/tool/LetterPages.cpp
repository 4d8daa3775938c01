#include "tool/LetterPages.h"

#include "tool/Chrome.h"
#include "tool/Geometry.h"
#include "tool/Layers.h"
#include "tool/LetterTable.h"
#include "tool/Palette.h"
#include "tool/ScreenMap.h"

#include <string>

namespace brisalm::content {

namespace {

using namespace geometry;
using typography::topForCentre;
using typography::uiFont;

constexpr double cardHeight = 150;
constexpr double cardPadding = 16;
constexpr double discSize = 118;
constexpr double discX = margin + contentWidth - cardPadding - discSize;
constexpr double discY = contentTop + (cardHeight - discSize) / 2;
constexpr double glyphSize = 64;
constexpr double nameSize = 30;
constexpr double nameLeft = margin + cardPadding;
constexpr double nameWidth = discX - cardPadding - nameLeft;
constexpr double nameCentreY = contentTop + 56;
constexpr double noteSize = 17;
constexpr double noteCentreY = contentTop + 106;

std::string glyph(Widgets& kit, const Letter& letter) {
    return kit.document().add("LetterPageGlyph" + symbolStem(letter),
                              TextSpec{.text = std::string(letter.glyph),
                                       .size = glyphSize,
                                       .colour = palette::white,
                                       .align = Align::Center,
                                       .width = discSize,
                                       .weight = Weight::Bold});
}

std::string name(Widgets& kit, const Letter& letter) {
    return kit.document().add("LetterPageName" + symbolStem(letter),
                              TextSpec{.text = "حرف " + std::string(letter.name),
                                       .size = nameSize,
                                       .colour = palette::tealPressed,
                                       .align = Align::Right,
                                       .width = nameWidth,
                                       .weight = Weight::Bold});
}

} // namespace

void placeLetterPages(Widgets& kit, ClipBuilder& root) {
    const int first = screens::firstLetterPage;
    const Span pages{first, first + letterCount - 1};
    const int depth = layers::screen;
    root.place(headingCard(kit, cardHeight), depth, pages, margin, contentTop);
    root.place(kit.disc(discSize, palette::amber), depth + 1, pages, discX, discY);
    root.place(kit.document().add("LetterPageNote", TextSpec{.text = "الشخصيات التي تبدأ بهذا الحرف",
                                                             .size = noteSize,
                                                             .colour = palette::inkSoft,
                                                             .align = Align::Right,
                                                             .width = nameWidth}),
               depth + 2, pages, nameLeft, topForCentre(uiFont, noteSize, noteCentreY));

    const auto& table = letters();
    for (int i = 0; i < letterCount; ++i) {
        const int frame = first + i;
        const Span page{frame, frame};
        root.place(glyph(kit, table[i]), depth + 3, page, discX,
                   typography::topForLetter(glyphSize, discY + discSize / 2));
        root.place(name(kit, table[i]), depth + 4, page, nameLeft,
                   topForCentre(uiFont, nameSize, nameCentreY));
    }
}

} // namespace brisalm::content
