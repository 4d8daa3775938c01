/*
 * Places the artwork of three quiet screens on the root timeline, each on its own single frame
 * taken from the screen map. About and the note before the first page are a heading over a
 * paragraph card; Contact is a heading over the contact panel. The symbols go into the kit's
 * document, while root receives the placements, so both must belong to the same package.
 */
#include "tool/InfoScreens.h"

#include "tool/Chrome.h"
#include "tool/ContactPanel.h"
#include "tool/Geometry.h"
#include "tool/Layers.h"
#include "tool/Palette.h"
#include "tool/ScreenMap.h"

namespace brisalm::content {

namespace {

using namespace geometry;

// Below the bar, a gap, the heading and another gap: 88 + 64 + 12 = 164.
constexpr double bodyTop = contentTop + headingHeight + gap;
constexpr double bodyPadding = 20;
constexpr double bodySize = 22;
// Line counts are set by hand and fix the card's height, so a longer text needs a higher count.
constexpr int aboutLines = 7;
constexpr int noteLines = 3;

// A card holding a paragraph of text, sized for `lines` lines.
void placeParagraph(Widgets& kit, ClipBuilder& root, std::string name, std::string text, int lines, Span span,
                    int depth) {
    // One height serves both the text box and the card, which adds 20 pixels above and below. The
    // text is not measured here.
    const double textHeight = typography::boxHeight(typography::bodyFont, bodySize, lines);
    ShapeBuilder shape;
    shape.fillAndStroke(palette::card, 1.5, palette::cardEdge)
        .roundRect(0, 0, contentWidth, textHeight + 2 * bodyPadding, cornerRadius);
    // The paragraph takes two depths, the card at depth and its text just above. Callers pass
    // screen + 2, so these are 102 and 103. The name prefix must be new for each paragraph, as
    // symbol names are unique.
    root.place(kit.document().add(name + "Card", shape), depth, span, margin, bodyTop);
    root.place(kit.document().add(name + "Text", TextSpec{.text = std::move(text),
                                                          .size = bodySize,
                                                          .colour = palette::ink,
                                                          .align = Align::Right,
                                                          .width = contentWidth - 2 * bodyPadding,
                                                          .height = textHeight,
                                                          .font = typography::bodyFont}),
               depth + 1, span, margin + bodyPadding, bodyTop + bodyPadding);
}

} // namespace

void placeAboutScreen(Widgets& kit, ClipBuilder& root) {
    const Span frame{screens::about, screens::about};
    placeHeading(kit, root, headingText(kit, "AboutHeading", "من نحن"), frame, layers::screen);
    placeParagraph(kit, root, "About",
                   "بريسالم دليل مصوَّر لمئة شخصية، لكل شخصية صفحة فيها صورتها ونص عنها ومقطع فيديو. "
                   "اختر حرفًا من شاشة الحروف لترى الشخصيات التي تبدأ به، ثم افتح صفحة الشخصية "
                   "وتنقّل بين الصفحات بزرَّي التالي والسابق. تُحفظ مقاطع الفيديو على جهازك بعد تنزيلها "
                   "لتشاهدها لاحقًا دون اتصال.",
                   aboutLines, frame, layers::screen + 2);
}

void placeContactScreen(Widgets& kit, ClipBuilder& root) {
    const Span frame{screens::contact, screens::contact};
    placeHeading(kit, root, headingText(kit, "ContactHeading", "اتصل بنا"), frame, layers::screen);
    // Placed by name, with its origin at the corner where the other screens put their card.
    root.place({.symbol = contactPanel(kit),
                .name = "contactPanel",
                .depth = layers::screen + 2,
                .span = frame,
                .x = margin,
                .y = bodyTop});
}

void placeBeforeFirstPage(Widgets& kit, ClipBuilder& root) {
    const Span frame{screens::beforeFirstCharacter, screens::beforeFirstCharacter};
    placeHeading(kit, root, headingText(kit, "BeforeFirstHeading", "بداية الصفحات"), frame, layers::screen);
    placeParagraph(kit, root, "BeforeFirst",
                   "لا توجد شخصية قبل الشخصية الأولى. اضغط زر الرجوع في الأعلى لتعود إلى حيث كنت، "
                   "أو زر البيت لتعود إلى الشاشة الرئيسية.",
                   noteLines, frame, layers::screen + 2);
}

} // namespace brisalm::content
