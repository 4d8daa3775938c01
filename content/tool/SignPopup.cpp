/*
 * Builds a popup clip with one nested sign clip per character, and a small greeting hand made from
 * the same parts. placeSignPopup walks the character table and gives each clip from signClip a
 * single popup frame; the nested clip plays its own length there. The card, hand, bar and note are
 * shared symbols, added by the first clip that needs them and found by name afterwards, while the
 * number, the name and the clip itself are added per character. signEndFrame decides whether a
 * sign has an end action or simply loops.
 */
#include "tool/SignPopup.h"

#include "tool/Chrome.h"
#include "tool/Geometry.h"
#include "tool/Layers.h"
#include "tool/Palette.h"

#include <algorithm>
#include <string>

namespace brisalm::content {

namespace {

using namespace geometry;
using typography::topForCentre;
using typography::uiFont;

// Sized by the table's count, so that character N on frame N + 1 just reaches the last frame.
constexpr int frames = 1 + CharacterTable::count; // the rest frame, then one per character

// The card covers the letter page's heading, so the list below stays free for the next tap.
constexpr double cardWidth = contentWidth;
constexpr double cardHeight = 150;
constexpr double padding = 16;
constexpr double handX = 96; // the wrist, about which the hand turns
constexpr double handY = 122;
constexpr double discSize = 44;
constexpr double discX = cardWidth - padding - discSize;
constexpr double discY = 24;
constexpr double numberSize = 18;
constexpr double nameSize = 26;
// The 180 is where the name and note begin: their x is discX - padding - nameWidth, which comes to
// 180 whatever the card's width. Their right edge stays one padding short of the disc.
constexpr double nameWidth = discX - padding - 180;
constexpr double noteSize = 16;
constexpr double barX = 20;
constexpr double barY = cardHeight - 14;
constexpr double barWidth = cardWidth - 2 * barX;
constexpr double barHeight = 6;
constexpr double barStart = 0.02; // of its width, at frame 1
// Used both as the greeting clip's length and as its parameter, so its end action falls on the
// last frame.
constexpr int greetingEnd = 128;

std::string card(DocumentBuilder& document) {
    constexpr const char* name = "SignCard";
    if (document.has(name)) {
        return name;
    }
    ShapeBuilder shape;
    shape.fillAndStroke(palette::card, 2, palette::amber)
        .roundRect(0, 0, cardWidth, cardHeight, cornerRadius);
    // The empty track of the progress bar, part of the card and so present on looping signs too.
    // bar() draws the same size, and signClip places it at the same barX and barY, so the fill
    // covers the track exactly.
    shape.fill(palette::tealMist).roundRect(barX, barY, barWidth, barHeight, barHeight / 2);
    return document.add(name, shape);
}

// Drawn from x = 0, so that scaling it sideways keeps the left end in place and moves only the
// right end.
std::string bar(DocumentBuilder& document) {
    constexpr const char* name = "SignBar";
    if (document.has(name)) {
        return name;
    }
    ShapeBuilder shape;
    shape.fill(palette::teal).roundRect(0, 0, barWidth, barHeight, barHeight / 2);
    return document.add(name, shape);
}

// An open hand drawn upright with its wrist at the origin, so that a turn waves it.
std::string hand(DocumentBuilder& document, const char* name, double scale) {
    // Only the name is looked up, so each scale needs a name of its own: a second scale under a
    // used name would return the first drawing.
    if (document.has(name)) {
        return name;
    }
    const double s = scale;
    ShapeBuilder shape;
    shape.fillAndStroke(palette::amberLight, 2, palette::amberPressed);
    for (int finger = 0; finger < 4; ++finger) {
        // The two middle fingers are longer. The height cancels out at the lower end, so at scale
        // 1 all four end at y = -30, inside the palm that spans -38 to 0, and the longer ones only
        // reach higher.
        const double height = (finger == 1 || finger == 2 ? 40 : 34) * s;
        shape.roundRect((-22 + finger * 11) * s, -44 * s - height + 14 * s, 10 * s, height, 5 * s);
    }
    shape.roundRect(-40 * s, -46 * s, 12 * s, 28 * s, 6 * s);  // the thumb
    shape.roundRect(-24 * s, -38 * s, 46 * s, 38 * s, 12 * s); // the palm
    return document.add(name, shape);
}

// A wave of the hand over `length` frames; the character's number varies its swing and pace, so
// that no two neighbouring signs look alike.
std::vector<Key> wave(int number, int length, double x, double y) {
    // For character 2 the swing is 22 degrees, the beat 10 frames and the bob 6. Numbers next to
    // each other always differ in the remainder by 5, hence in swing.
    const double swing = 14 + (number % 5) * 4;
    const int beat = 6 + (number % 3) * 2;
    const double bob = (number % 2 == 0 ? 6 : -6);
    std::vector<Key> keys;
    // Even steps lean back by half the swing at the resting position; odd steps turn the full
    // swing and shift by 10 and the bob. With length 122 and beat 10 the keys fall on 1, 11 and so
    // on to 121. The test is strictly less than, so the closing upright key on `length` never
    // shares its frame with another.
    for (int frame = 1, step = 0; frame < length; frame += beat, ++step) {
        const bool out = step % 2 == 1;
        keys.push_back({.frame = frame,
                        .x = x + (out ? 10 : 0),
                        .y = y + (out ? bob : 0),
                        .rotation = out ? swing : -swing / 2});
    }
    keys.push_back({.frame = length, .x = x, .y = y, .rotation = 0});
    return keys;
}

// Expects one call per character and document, since the symbols named after the number are added
// without a lookup.
std::string signClip(Widgets& kit, const Character& character) {
    DocumentBuilder& document = kit.document();
    const int n = character.number;
    const std::string stem = "Sign" + std::to_string(n);
    const int end = signEndFrame(n);
    // A sign with an end action lasts exactly to its end frame; the others get 60 to 90 frames by
    // number, as 70 for character 1.
    const int length = end > 0 ? end : 60 + (n % 4) * 10;
    ClipBuilder clip(length);
    if (end > 0) {
        // Only signs with an end frame get the class and its parameter; the rest stay plain clips.
        clip.className("SignClip").param(end);
    }
    const Span all{1, length};
    clip.place(card(document), 1, all);
    clip.place({.symbol = hand(document, "SignHand", 1),
                .depth = 2,
                .span = all,
                .keys = wave(n, length, handX, handY)});
    clip.place(kit.disc(discSize, palette::tealMist), 3, all, discX, discY);
    clip.place(document.add(stem + "Number", TextSpec{.text = arabicNumber(n),
                                                      .size = numberSize,
                                                      .colour = palette::tealPressed,
                                                      .align = Align::Center,
                                                      .width = discSize,
                                                      .weight = Weight::Bold}),
               4, all, discX, topForCentre(uiFont, numberSize, discY + discSize / 2));
    clip.place(document.add(stem + "Name", TextSpec{.text = character.name,
                                                    .size = nameSize,
                                                    .colour = palette::ink,
                                                    .align = Align::Right,
                                                    .width = nameWidth,
                                                    .weight = Weight::Bold}),
               5, all, discX - padding - nameWidth, topForCentre(uiFont, nameSize, discY + discSize / 2));
    // The wording is the same for every character, so a single text symbol serves all the signs.
    const std::string note = "SignNote";
    if (!document.has(note)) {
        document.add(note, TextSpec{.text = "إشارة الشخصية",
                                    .size = noteSize,
                                    .colour = palette::inkSoft,
                                    .align = Align::Right,
                                    .width = nameWidth});
    }
    clip.place(note, 6, all, discX - padding - nameWidth, topForCentre(uiFont, noteSize, 92));
    if (end > 0) {
        // The bar grows from 2% of its width on frame 1 and is full on the end frame, just as the
        // end action is due.
        clip.place({.symbol = bar(document),
                    .depth = 7,
                    .span = all,
                    .keys = {{.frame = 1, .x = barX, .y = barY, .scaleX = barStart},
                             {.frame = end, .x = barX, .y = barY}}});
    }
    return document.add(stem, clip);
}

} // namespace

int signEndFrame(int number) {
    auto found = std::find_if(signEndFrames.begin(), signEndFrames.end(),
                              [number](const auto& entry) { return entry.first == number; });
    // 0 marks "no end action" and signClip tests for it, so no entry of the table may use 0 as its
    // end frame. Character 2 gives 122, character 1 gives 0.
    return found == signEndFrames.end() ? 0 : found->second;
}

void placeSignPopup(Widgets& kit, ClipBuilder& root, Span span, const CharacterTable& characters) {
    ClipBuilder popup(frames);
    popup.stopped();
    for (const Character& character : characters.all()) {
        // Frame 1 stays empty as the rest state. Numbers must run from 1 to the table's count: 0
        // would land on the rest frame, and a larger one beyond the clip. The one-frame spans let
        // all signs share depth 1.
        const int frame = character.number + 1;
        popup.place(signClip(kit, character), 1, {frame, frame}, margin, contentTop);
    }
    root.place({.symbol = kit.document().add("CharacterSign", popup),
                .name = "characterSign",
                .depth = layers::signPopup,
                .span = span});
}

// Uses the wave of number 1, with swing 18 and beat 8, about the origin, so whoever places the
// holder positions the wrist.
std::string greetingSign(Widgets& kit) {
    DocumentBuilder& document = kit.document();
    ClipBuilder sign(greetingEnd);
    sign.className("SignClip").param(greetingEnd);
    sign.place({.symbol = hand(document, "GreetingHand", 0.5),
                .depth = 1,
                .span = {1, greetingEnd},
                .keys = wave(1, greetingEnd, 0, 0)});
    ClipBuilder holder(1);
    holder.place({.symbol = document.add("GreetingSign", sign), .name = "greetingSign", .depth = 1});
    return document.add("Greeting", holder);
}

} // namespace brisalm::content
