// The look and box of one text symbol. Arabic text is right to left; `align` places it in its
// box, whose height must hold its lines (Typography.h).
#pragma once

#include "tool/Typography.h"

#include <string>
#include <string_view>

namespace brisalm::content {

enum class Align { Left, Center, Right };
enum class Weight { Regular, Bold };

struct TextSpec {
    std::string text;
    double size = 20;
    std::string_view colour;
    Align align = Align::Right;
    double width = 100;
    double height = 0; // 0: one line of `size`
    Weight weight = Weight::Regular;
    std::string_view font = typography::uiFont;
};

} // namespace brisalm::content
