// The choices behind a character's portrait: colours, backdrop pattern, hair, clothes, accessory
// and the thing in the sky. Each is a pure function of the character's number and figure, mixed so
// that neighbouring numbers differ, so every build draws the same picture for the same character.
#pragma once

#include "tool/CharacterTable.h"

#include <string_view>

namespace brisalm::content {

enum class Pattern { Stripes, Dots, Tiles, Waves };
enum class Hair { Short, Long, Bun, Curly, Scarf };
enum class Shirt { Plain, Bands, Buttons, Pocket };
enum class Accessory { Glasses, Hat, Necklace, BowTie, Flower, Earrings };
enum class SkyThing { Sun, Cloud, Kite, Balloon, Birds };

struct PortraitLook {
    std::string_view sky;
    std::string_view skyPattern;
    std::string_view ground;
    std::string_view skin;
    std::string_view skinShade;
    std::string_view hairColour;
    std::string_view shirtColour;
    std::string_view shirtShade;
    std::string_view accent;
    Pattern pattern;
    Hair hair;
    Shirt shirt;
    Accessory accessory;
    SkyThing skyThing;
};

// The look of character `number`, whose hair and accessory suit its figure.
PortraitLook portraitLook(int number, Figure figure);

} // namespace brisalm::content
