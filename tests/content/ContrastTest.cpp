// The app's colour pairs against WCAG 2.1 AA, computed from the palette: 4.5 : 1 for text under
// 24 px, 3 : 1 for larger text and for icons, and a pressed plate plainly apart from its up plate.
#include "tool/Looks.h"
#include "tool/Palette.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace brisalm::content {
namespace {

struct Rgba {
    double r, g, b, a;
};

Rgba parse(std::string_view hex) {
    auto channel = [&](std::size_t at) {
        return std::stoi(std::string(hex.substr(at, 2)), nullptr, 16) / 255.0;
    };
    return {channel(1), channel(3), channel(5), hex.size() == 9 ? channel(7) : 1.0};
}

// `top` laid over the opaque `under`, as the renderer blends it.
Rgba over(Rgba top, Rgba under) {
    auto mix = [&](double t, double u) { return t * top.a + u * (1 - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

double luminance(Rgba c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double ratio(Rgba a, Rgba b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double smallText = 4.5;
constexpr double largeTextOrIcon = 3.0;
constexpr double pressedApart = 1.5;

TEST(Contrast, TextAndIconsOnTheirBackgroundsMeetAA) {
    using namespace palette;
    struct Pair {
        const char* where;
        std::string_view colour, background;
        double least;
    };
    const Pair pairs[] = {
        {"top bar title", white, tealDeep, smallText},
        {"side menu title and icon", white, tealDeep, smallText},
        {"main title (44 px)", tealPressed, paper, largeTextOrIcon},
        {"main subtitle and sound caption", inkSoft, paper, smallText},
        {"main hint", ink, paper, smallText},
        {"intro name", white, tealNight, largeTextOrIcon},
        {"intro subtitle", amberLight, tealNight, smallText},
        {"letter page's large letter", white, amber, largeTextOrIcon},
        {"letter page name", tealPressed, card, smallText},
        {"letter page note", inkSoft, card, smallText},
        {"letter tile", tealPressed, card, smallText},
        {"letter tile, pressed", tealPressed, cardPressed, smallText},
        {"entry name", ink, card, smallText},
        {"entry name, pressed", ink, cardPressed, smallText},
        {"entry number", tealPressed, tealMist, smallText},
        {"entry chevron", tealPressed, card, largeTextOrIcon},
        {"entry chevron, pressed", tealPressed, cardPressed, largeTextOrIcon},
        {"sign button star", white, amber, largeTextOrIcon},
        {"sign button star, pressed", white, amberPressed, largeTextOrIcon},
        {"row icon on its disc", teal, tealMist, largeTextOrIcon},
        {"card heading", tealPressed, card, smallText},
        {"page and info text", ink, card, smallText},
        {"contact value", tealPressed, paper, smallText},
        {"contact value, pressed", tealPressed, cardPressed, smallText},
        {"video state and percentage", teal, card, smallText},
        {"video not stored", inkSoft, card, smallText},
        {"no-connection warning", white, rose, smallText},
        {"exit question", ink, card, smallText},
    };
    for (const Pair& p : pairs) {
        EXPECT_GE(ratio(parse(p.colour), parse(p.background)), p.least)
            << p.where << ": " << p.colour << " on " << p.background;
    }
}

// Every button look: label and icon readable on both plates, and the pressed plate plainly apart.
// Bar buttons are translucent discs over the top bar; row icons sit on a disc of their own
// (checked above); the accent look carries icons only.
TEST(Contrast, EveryButtonLookIsReadableUpAndPressedAndShowsItsPress) {
    struct Named {
        const char* name;
        ButtonLook look;
        std::string_view under;
        bool icon, label;
    };
    const Named all[] = {
        {"bar", looks::bar, palette::tealDeep, true, true},
        {"primary", looks::primary, palette::paper, true, true},
        {"accent (sound on)", looks::accent, palette::paper, true, false},
        {"danger", looks::danger, palette::card, true, true},
        {"row (menu, contact)", looks::row, palette::card, false, true},
        {"quiet", looks::quiet, palette::card, true, true},
    };
    for (const Named& n : all) {
        const Rgba under = parse(n.under);
        const Rgba up = over(parse(n.look.plate), under);
        const Rgba down = over(parse(n.look.platePressed), under);
        EXPECT_GE(ratio(up, down), pressedApart) << n.name << ": pressed state";
        for (const Rgba& plate : {up, down}) {
            if (n.icon) {
                EXPECT_GE(ratio(parse(n.look.icon), plate), largeTextOrIcon) << n.name << ": icon";
            }
            if (n.label) {
                EXPECT_GE(ratio(parse(n.look.label), plate), smallText) << n.name << ": label";
            }
        }
    }
}

// The measure itself, on the pairs the guidelines name.
TEST(Contrast, RatiosMatchTheGuidelinesFormula) {
    EXPECT_NEAR(ratio(parse("#FFFFFF"), parse("#000000")), 21.0, 1e-9);
    EXPECT_NEAR(ratio(parse("#777777"), parse("#FFFFFF")), 4.48, 0.01);
    EXPECT_NEAR(ratio(parse("#FFFFFF"), parse("#E0A43A")), 2.2, 0.01); // the old amber
}

} // namespace
} // namespace brisalm::content
