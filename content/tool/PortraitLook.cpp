#include "tool/PortraitLook.h"

#include <array>

namespace brisalm::content {

namespace {

// The pictures' own colours, soft backdrops behind strong clothes; each backdrop has its pattern's
// shade and each shirt its darker partner at the same position.
constexpr std::array<std::string_view, 8> skies{"#CFE8EE", "#F8DCCB", "#DDEBC8", "#E6D8F2",
                                                "#FBEAB0", "#D3E4F8", "#F6CFD6", "#D5F0E6"};
constexpr std::array<std::string_view, 8> skyPatterns{"#B5DAE3", "#F0C4AA", "#C6DCA8", "#D3BDE8",
                                                      "#F5D983", "#B4CFF1", "#EDB0BC", "#B3E2D1"};
constexpr std::array<std::string_view, 4> grounds{"#8DBF7E", "#C9A77C", "#7FB3A8", "#A9B86E"};
constexpr std::array<std::string_view, 5> skins{"#F6D5BC", "#EBC09F", "#D29A72", "#AE7550", "#80553A"};
constexpr std::array<std::string_view, 5> skinShades{"#E2B497", "#D4A07C", "#B97F58", "#8F5C3C", "#5F3E2A"};
constexpr std::array<std::string_view, 6> hairs{"#2B2118", "#5A3A22", "#8A5A3B",
                                                "#C48A3F", "#3B3B3B", "#7A2E2E"};
constexpr std::array<std::string_view, 8> shirts{"#2E7D78", "#C0504D", "#E0A43A", "#4A6FA5",
                                                 "#7D5BA6", "#3F7F4B", "#D1717E", "#37474F"};
constexpr std::array<std::string_view, 8> shirtShades{"#1D5753", "#8E3734", "#B07F25", "#33507A",
                                                      "#5A3F7C", "#2B5A35", "#A8515D", "#232E33"};
constexpr std::array<std::string_view, 5> accents{"#F3D28F", "#FFFFFF", "#F4A6B8", "#9CCFD9", "#E8E1F5"};

// Each choice steps through its options with the number, `stride` at a time, and one step more
// every `period` numbers, from `offset`. The rules were picked so that neighbouring characters
// differ in their colours, clothes and backdrop; hair and accessory come from the figure's own
// options.
struct Rule {
    int stride;
    int period;
    int offset;
};

constexpr Rule skyRule{1, 7, 4};
constexpr Rule skinRule{2, 11, 0};
constexpr Rule shirtRule{3, 9, 0};
constexpr Rule hairRule{2, 10, 4};
constexpr Rule groundRule{1, 4, 3};
constexpr Rule hairColourRule{1, 5, 1};
constexpr Rule accentRule{1, 3, 1};
constexpr Rule patternRule{1, 8, 1};
constexpr Rule shirtKindRule{1, 3, 3};
constexpr Rule accessoryRule{1, 6, 4};
constexpr Rule skyThingRule{3, 10, 2};

std::size_t choice(int number, Rule rule, std::size_t options) {
    return static_cast<std::size_t>(number * rule.stride + number / rule.period + rule.offset) % options;
}

template <class T, std::size_t N> const T& choose(const std::array<T, N>& options, int number, Rule rule) {
    return options[choice(number, rule, N)];
}

template <class E> E chooseKind(int number, Rule rule, std::size_t kinds) {
    return static_cast<E>(choice(number, rule, kinds));
}

// What suits each figure: boys wear their hair short or curly, never a scarf, a bun or long hair,
// and no flower, earrings or necklace; girls wear theirs long, in a bun or under a scarf, so that
// no girl looks like a boy.
constexpr std::array<Hair, 2> boyHair{Hair::Short, Hair::Curly};
constexpr std::array<Hair, 3> girlHair{Hair::Long, Hair::Bun, Hair::Scarf};
constexpr std::array<Accessory, 3> boyAccessories{Accessory::Glasses, Accessory::Hat, Accessory::BowTie};
constexpr std::array<Accessory, 5> girlAccessories{Accessory::Glasses, Accessory::Hat, Accessory::Necklace,
                                                   Accessory::Flower, Accessory::Earrings};

// Some accessories do not go with some hair: a hat does not sit on a bun or a scarf, and a scarf
// hides the ears and the hair that a flower or earrings need.
Accessory fitting(Accessory accessory, Hair hair) {
    const bool hatOverHair = accessory == Accessory::Hat && (hair == Hair::Bun || hair == Hair::Scarf);
    const bool hiddenByScarf =
        hair == Hair::Scarf && (accessory == Accessory::Flower || accessory == Accessory::Earrings);
    if (hatOverHair || hiddenByScarf) {
        return Accessory::Necklace;
    }
    return accessory;
}

} // namespace

PortraitLook portraitLook(int number, Figure figure) {
    const std::size_t sky = choice(number, skyRule, skies.size());
    const std::size_t skin = choice(number, skinRule, skins.size());
    const std::size_t shirt = choice(number, shirtRule, shirts.size());
    const bool boy = figure == Figure::Boy;
    const Hair hair = boy ? choose(boyHair, number, hairRule) : choose(girlHair, number, hairRule);
    const Accessory accessory =
        boy ? choose(boyAccessories, number, accessoryRule) : choose(girlAccessories, number, accessoryRule);
    return {.sky = skies[sky],
            .skyPattern = skyPatterns[sky],
            .ground = choose(grounds, number, groundRule),
            .skin = skins[skin],
            .skinShade = skinShades[skin],
            .hairColour = choose(hairs, number, hairColourRule),
            .shirtColour = shirts[shirt],
            .shirtShade = shirtShades[shirt],
            .accent = choose(accents, number, accentRule),
            .pattern = chooseKind<Pattern>(number, patternRule, 4),
            .hair = hair,
            .shirt = chooseKind<Shirt>(number, shirtKindRule, 4),
            .accessory = fitting(accessory, hair),
            .skyThing = chooseKind<SkyThing>(number, skyThingRule, 5)};
}

} // namespace brisalm::content
