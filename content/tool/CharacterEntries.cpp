#include "tool/CharacterEntries.h"

#include "tool/Chrome.h"
#include "tool/Geometry.h"
#include "tool/Palette.h"

namespace brisalm::content {

namespace {

using namespace geometry;
using typography::topForCentre;
using typography::uiFont;

constexpr double signWidth = entryRow::height;
constexpr double mainX = signWidth + entryRow::gap;
constexpr double mainWidth = contentWidth - mainX;
constexpr double rowEdge = 1.5;
constexpr double numberDisc = 42;
constexpr double numberSize = 17;
constexpr double padding = 12;
constexpr double numberX = mainWidth - padding - numberDisc;
constexpr double numberY = (entryRow::height - numberDisc) / 2;
constexpr double nameSize = 22;
constexpr double nameLeft = 40;
constexpr double nameWidth = numberX - padding - nameLeft;
constexpr double chevronX = 10;
constexpr double signIconScale = 1.5;

// `check` needs six frames at least: the entry's watcher detaches the tap when `check` shows frame
// 6, four ticks after a press. Its length beyond that sets how long a held press keeps the tap
// detached before `check` wraps to frame 1 and the watcher attaches it again. Thirty frames, one
// second at 30 frames a second: a press held from 4 ticks up to a full second opens nothing, and a
// longer hold reopens the tap only when the cycle wraps.
constexpr int checkFrames = 30;

std::string rowPlate(Widgets& kit, std::string name, std::string_view fill) {
    if (kit.document().has(name)) {
        return name;
    }
    ShapeBuilder shape;
    // Inset by half the edge, so that the edge stays inside the row and inside a list's window.
    const double inset = rowEdge / 2;
    shape.fillAndStroke(fill, rowEdge, palette::cardEdge)
        .roundRect(inset, inset, mainWidth - rowEdge, entryRow::height - rowEdge, smallRadius);
    return kit.document().add(std::move(name), shape);
}

// The main button: the number on a disc at the right, the name beside it, a chevron at the left.
std::string mainButton(Widgets& kit, const Character& character) {
    DocumentBuilder& document = kit.document();
    const std::string stem = "Entry" + std::to_string(character.number);
    const std::string number = document.add(stem + "Number", TextSpec{.text = arabicNumber(character.number),
                                                                      .size = numberSize,
                                                                      .colour = palette::tealPressed,
                                                                      .align = Align::Center,
                                                                      .width = numberDisc,
                                                                      .weight = Weight::Bold});
    const std::string name =
        document.add(entryNameSymbol(character.number), TextSpec{.text = character.name,
                                                                 .size = nameSize,
                                                                 .colour = palette::ink,
                                                                 .align = Align::Right,
                                                                 .width = nameWidth,
                                                                 .weight = Weight::Bold});
    const double centre = entryRow::height / 2;
    const std::vector<Layer> content{
        {kit.disc(numberDisc, palette::tealMist), numberX, numberY},
        {number, numberX, topForCentre(uiFont, numberSize, centre)},
        {name, nameLeft, topForCentre(uiFont, nameSize, centre)},
        {kit.icon(Icon::Next, palette::tealPressed), chevronX, centre - iconGrid / 2},
    };
    return kit.plated(stem + "Button", rowPlate(kit, "EntryPlate", palette::card),
                      rowPlate(kit, "EntryPlatePressed", palette::cardPressed), content);
}

// One sign button serves every entry: only its instance name carries the number.
std::string signButton(Widgets& kit) {
    constexpr const char* name = "EntrySignButton";
    if (kit.document().has(name)) {
        return name;
    }
    const double glyph = iconGrid * signIconScale;
    const Layer star{kit.icon(Icon::Star, palette::white), (signWidth - glyph) / 2,
                     (entryRow::height - glyph) / 2, signIconScale};
    return kit.plated(name, kit.plate(signWidth, entryRow::height, smallRadius, palette::amber),
                      kit.plate(signWidth, entryRow::height, smallRadius, palette::amberPressed), {star});
}

std::string checkClip(DocumentBuilder& document) {
    constexpr const char* name = "EntryCheck";
    return document.has(name) ? name : document.add(name, ClipBuilder(checkFrames));
}

} // namespace

std::string entryNameSymbol(int number) {
    return "Entry" + std::to_string(number) + "Name";
}

std::string characterEntry(Widgets& kit, const Character& character) {
    const std::string n = std::to_string(character.number);
    ClipBuilder entry(1);
    entry.className("CharacterEntry").param(character.number);
    entry.place({.symbol = mainButton(kit, character), .name = "cb" + n, .depth = 1, .x = mainX});
    entry.place({.symbol = signButton(kit), .name = "cv" + n, .depth = 2});
    entry.place({.symbol = checkClip(kit.document()), .name = "check", .depth = 3});
    return kit.document().add("Entry" + n, entry);
}

std::string entryColumn(Widgets& kit, std::string name, const std::vector<const Character*>& characters) {
    ClipBuilder column(1);
    int depth = 0;
    for (const Character* character : characters) {
        column.place({.symbol = characterEntry(kit, *character),
                      .depth = ++depth,
                      .y = (depth - 1) * entryRow::pitch});
    }
    return kit.document().add(std::move(name), column);
}

} // namespace brisalm::content
