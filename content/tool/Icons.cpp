/*
 * Draws the icons as vector shapes in a single colour and pairs them with the names used for their
 * symbols. drawIcon and iconName both go through entryOf, which maps an Icon to a name and a
 * drawing function, so the two cannot disagree about an icon. The drawing functions keep no state:
 * they take a colour and return a new ShapeBuilder. Coordinates lie on the 24-pixel grid with y
 * growing downwards, and later shapes cover earlier ones.
 */
#include "tool/Icons.h"

#include <cmath>
#include <numbers>

namespace brisalm::content {

namespace {

// Line weights on the 24-pixel grid.
constexpr double regularLine = 2.2;
constexpr double boldLine = 2.8;

ShapeBuilder menu(std::string_view c) {
    ShapeBuilder s;
    // The bars are 5.2 apart and 2.6 high, so the gaps equal the bars, and the group from 5.5 to
    // 18.5 is centred on 12.
    s.fill(c)
        .roundRect(3, 5.5, 18, 2.6, 1.3)
        .roundRect(3, 10.7, 18, 2.6, 1.3)
        .roundRect(3, 15.9, 18, 2.6, 1.3);
    return s;
}

ShapeBuilder home(std::string_view c) {
    ShapeBuilder s;
    s.fill(c).moveTo(12, 3).lineTo(22, 11.5).lineTo(19.5, 11.5).lineTo(19.5, 21).lineTo(14.5, 21);
    s.lineTo(14.5, 15).lineTo(9.5, 15).lineTo(9.5, 21).lineTo(4.5, 21).lineTo(4.5, 11.5).lineTo(2, 11.5);
    return s;
}

enum class Pointing { Left, Right };

// A filled arrow.
ShapeBuilder arrow(std::string_view c, Pointing pointing) {
    const double sign = pointing == Pointing::Right ? 1 : -1;
    // Mirrors about the grid's middle when sign is -1: the tip at 20.5 stays there for Right and
    // becomes 12 - 8.5 = 3.5 for Left.
    auto x = [sign](double v) { return 12 + sign * (v - 12); };
    ShapeBuilder s;
    s.fill(c).moveTo(x(20.5), 12).lineTo(x(13), 4.5).lineTo(x(13), 9.5).lineTo(x(3.5), 9.5);
    s.lineTo(x(3.5), 14.5).lineTo(x(13), 14.5).lineTo(x(13), 19.5);
    return s;
}

ShapeBuilder chevron(std::string_view c, Pointing pointing) {
    // The two cases are mirror images about x = 12: tip 16 and tail 9 against tip 8 and tail 15.
    const double tip = pointing == Pointing::Right ? 16 : 8;
    const double tail = pointing == Pointing::Right ? 9 : 15;
    ShapeBuilder s;
    s.stroke(boldLine, c).moveTo(tail, 5).lineTo(tip, 12).lineTo(tail, 19);
    return s;
}

ShapeBuilder power(std::string_view c) {
    ShapeBuilder s;
    // The arc sweeps 290 degrees and leaves a gap of 70, from 235 to 305. Its middle is 270,
    // straight up, where the upright line passes through.
    s.stroke(regularLine, c).arc(12, 13, 8, -55, 235);
    s.stroke(regularLine, c).moveTo(12, 2.5).lineTo(12, 12);
    return s;
}

ShapeBuilder speaker(std::string_view c) {
    ShapeBuilder s;
    s.fill(c).moveTo(2.5, 9).lineTo(6.5, 9).lineTo(12, 4).lineTo(12, 20).lineTo(6.5, 15).lineTo(2.5, 15);
    return s;
}

ShapeBuilder speakerOn(std::string_view c) {
    // Both speaker icons start from the same body, which ends at x = 12, so it does not shift when
    // one icon replaces the other.
    ShapeBuilder s = speaker(c);
    // The waves share a centre on the body's flat side and open 50 degrees above and below the
    // horizontal.
    s.stroke(regularLine, c).arc(12, 12, 4, -50, 50);
    s.stroke(regularLine, c).arc(12, 12, 8, -50, 50);
    return s;
}

ShapeBuilder speakerMuted(std::string_view c) {
    ShapeBuilder s = speaker(c);
    s.stroke(regularLine, c).moveTo(15, 8.5).lineTo(22, 15.5);
    s.stroke(regularLine, c).moveTo(22, 8.5).lineTo(15, 15.5);
    return s;
}

ShapeBuilder close(std::string_view c) {
    ShapeBuilder s;
    s.stroke(boldLine, c).moveTo(6, 6).lineTo(18, 18);
    s.stroke(boldLine, c).moveTo(18, 6).lineTo(6, 18);
    return s;
}

ShapeBuilder store(std::string_view c) {
    ShapeBuilder s;
    s.fill(c).roundRect(4, 8, 16, 13, 2.5);
    // The handle is the upper half of a circle. Its ends at y = 8.5 fall just inside the bag,
    // whose top is at 8, so no gap shows.
    s.stroke(regularLine, c).arc(12, 8.5, 4, 180, 360);
    return s;
}

ShapeBuilder community(std::string_view c) {
    ShapeBuilder s;
    s.fill(c).circle(9, 7.5, 3.5).roundRect(2.5, 13, 13, 8.5, 4.2);
    s.fill(c).circle(17, 9, 2.8).roundRect(14, 14.5, 8, 7, 3.5);
    return s;
}

ShapeBuilder briefcase(std::string_view c) {
    ShapeBuilder s;
    s.stroke(regularLine, c).roundRect(8.5, 4, 7, 5, 1.5);
    // Filled after the handle, whose lower edge at y = 9 disappears under a body that begins at 8.
    s.fill(c).roundRect(3, 8, 18, 12.5, 2.5);
    return s;
}

ShapeBuilder mail(std::string_view c) {
    ShapeBuilder s;
    s.stroke(regularLine, c).roundRect(3, 5.5, 18, 13, 2);
    s.stroke(regularLine, c).moveTo(3.8, 7).lineTo(12, 13).lineTo(20.2, 7);
    return s;
}

ShapeBuilder info(std::string_view c) {
    ShapeBuilder s;
    s.stroke(regularLine, c).circle(12, 12, 9);
    s.fill(c).roundRect(10.9, 10.5, 2.2, 7, 1).circle(12, 7.4, 1.4);
    return s;
}

ShapeBuilder phone(std::string_view c) {
    ShapeBuilder s;
    s.fill(c).moveTo(6.6, 3).lineTo(9.4, 3).lineTo(11, 7.8).lineTo(8.7, 9.7);
    s.curveTo(10.4, 13.6, 14.3, 15.3).lineTo(16.2, 13).lineTo(21, 14.6).lineTo(21, 17.4);
    // The last curve ends at (6.6, 3), the point where the outline began, so the filled shape
    // closes without an extra edge.
    s.curveTo(21, 21, 17.4, 21).curveTo(3.4, 20.4, 3, 6.6).curveTo(3, 3, 6.6, 3);
    return s;
}

ShapeBuilder fax(std::string_view c) {
    ShapeBuilder s;
    s.stroke(regularLine, c).rect(7, 3.5, 10, 5.5);
    s.stroke(regularLine, c).roundRect(3, 9, 18, 8.5, 2);
    // The sheet starts inside the machine at y = 14 and runs to 21, past the machine's lower edge
    // at 17.5, so it appears to come out of it.
    s.fill(c).rect(7, 14, 10, 7);
    return s;
}

ShapeBuilder mapPin(std::string_view c) {
    ShapeBuilder s;
    s.stroke(regularLine, c).arc(12, 9.5, 6, 150, 390);
    // The sides begin where the arc ends: at 150 and 390 degrees the arc is at x = 12 ∓ 6 cos 30°,
    // about 6.8 and 17.2, and at y = 9.5 + 3 = 12.5. A change to the arc's centre, radius or
    // angles must move these points too.
    s.stroke(regularLine, c).moveTo(6.8, 12.5).lineTo(12, 21.5).lineTo(17.2, 12.5);
    s.fill(c).circle(12, 9.5, 2.2);
    return s;
}

ShapeBuilder globe(std::string_view c) {
    ShapeBuilder s;
    s.stroke(regularLine, c).circle(12, 12, 9);
    // The ellipse spans y = 3 to 21, just as the circle of radius 9 around 12 does, so this
    // meridian meets the outline at top and bottom.
    s.stroke(regularLine, c).ellipse(8, 3, 8, 18);
    s.stroke(regularLine, c).moveTo(3, 12).lineTo(21, 12);
    return s;
}

ShapeBuilder picture(std::string_view c) {
    ShapeBuilder s;
    s.stroke(regularLine, c).roundRect(3, 5, 18, 14, 2);
    s.fill(c).moveTo(5.5, 17).lineTo(10, 11).lineTo(13, 14.5).lineTo(15.5, 12).lineTo(18.5, 17);
    s.fill(c).circle(16, 8.8, 1.6);
    return s;
}

// Lines of text, the short last line ending on the right as Arabic does.
ShapeBuilder text(std::string_view c) {
    ShapeBuilder s;
    s.fill(c).roundRect(4, 5, 16, 2.2, 1.1).roundRect(4, 9.5, 16, 2.2, 1.1).roundRect(4, 14, 16, 2.2, 1.1);
    s.fill(c).roundRect(10, 18.5, 10, 2.2, 1.1);
    return s;
}

// A five-pointed star, one point up: the sign of a character.
ShapeBuilder star(std::string_view c) {
    // The centre sits below 12 because a star reaches further up than down: the top point is at
    // 12.8 - 10.5 = 2.3 and the two lowest are near 21.3, so the drawing is about centred.
    constexpr double cx = 12, cy = 12.8, outer = 10.5, inner = 4.4;
    ShapeBuilder s;
    s.fill(c);
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Ten corners stand 36 degrees apart, outer and inner in turn. Corner 0 is at -90 degrees,
        // which is up because y grows downwards.
        const double angle = std::numbers::pi * (i / 5.0 - 0.5);
        const double x = cx + radius * std::cos(angle);
        const double y = cy + radius * std::sin(angle);
        // The first corner must open the path with moveTo; the others extend it.
        i == 0 ? s.moveTo(x, y) : s.lineTo(x, y);
    }
    return s;
}

// A plain function pointer is enough, since the lambdas in entryOf capture nothing. The name views
// a string literal, so it stays valid after the entry is gone.
struct IconEntry {
    std::string_view name;
    ShapeBuilder (*draw)(std::string_view colour);
};

IconEntry entryOf(Icon icon) {
    switch (icon) {
    case Icon::Menu:
        return {"Menu", menu};
    case Icon::Home:
        return {"Home", home};
    case Icon::Back:
        return {"Back", [](std::string_view c) { return arrow(c, Pointing::Right); }};
    case Icon::Power:
        return {"Power", power};
    case Icon::SpeakerOn:
        return {"SpeakerOn", speakerOn};
    case Icon::SpeakerMuted:
        return {"SpeakerMuted", speakerMuted};
    case Icon::Next:
        return {"Next", [](std::string_view c) { return chevron(c, Pointing::Left); }};
    case Icon::Previous:
        return {"Previous", [](std::string_view c) { return chevron(c, Pointing::Right); }};
    case Icon::Close:
        return {"Close", close};
    case Icon::Store:
        return {"Store", store};
    case Icon::Community:
        return {"Community", community};
    case Icon::Briefcase:
        return {"Briefcase", briefcase};
    case Icon::Mail:
        return {"Mail", mail};
    case Icon::Info:
        return {"Info", info};
    case Icon::Phone:
        return {"Phone", phone};
    case Icon::Fax:
        return {"Fax", fax};
    case Icon::MapPin:
        return {"MapPin", mapPin};
    case Icon::Globe:
        return {"Globe", globe};
    case Icon::Picture:
        return {"Picture", picture};
    case Icon::Star:
        return {"Star", star};
    // Text leaves the switch and takes the final return, so the function has a result on every
    // path. With no default label, compilers can warn about an icon that has no case.
    case Icon::Text:
        break;
    }
    return {"Text", text};
}

} // namespace

ShapeBuilder drawIcon(Icon icon, std::string_view colour) {
    return entryOf(icon).draw(colour);
}

std::string_view iconName(Icon icon) {
    return entryOf(icon).name;
}

} // namespace brisalm::content
