// The look of a text field's text.
#pragma once

#include "runtime/display/Path.h"

#include <string>

namespace brisalm {

enum class TextAlign { Left, Center, Right };
enum class TextDirection { Auto, LeftToRight, RightToLeft };
enum class Wrap { No, Yes };

struct TextFormat {
    std::string font = "Noto Sans";
    double size = 20.0;
    Colour colour;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    TextDirection direction = TextDirection::Auto;
    // Compares every field, so a field added here takes part in the check by which
    // TextField::setFormat skips an unchanged format. Sizes must match exactly.
    bool operator==(const TextFormat&) const = default;
};

} // namespace brisalm
