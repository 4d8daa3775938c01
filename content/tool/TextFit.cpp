/*
 * Measures text by filling a real TextField from the runtime and asking the runtime's own
 * measuring code, so tool and app agree on line breaks. Both entry points go through field(), one
 * from a TextSpec, the other from a finished symbol's JSON.
 */
#include "tool/TextFit.h"

#include "runtime/display/TextField.h"
#include "runtime/render/TextMeasure.h"

namespace brisalm::content {

namespace {

// Any name other than "left" and "center" counts as right.
TextAlign alignOf(std::string_view name) {
    return name == "left" ? TextAlign::Left : name == "center" ? TextAlign::Center : TextAlign::Right;
}

TextAlign alignOf(Align align) {
    return align == Align::Left     ? TextAlign::Left
           : align == Align::Center ? TextAlign::Center
                                    : TextAlign::Right;
}

std::shared_ptr<TextField> field(const std::string& text, const std::string& font, double size, bool bold,
                                 TextAlign align, double width, double height) {
    auto made = TextField::create(width, height);
    TextFormat format;
    format.font = font;
    format.size = size;
    format.bold = bold;
    format.align = align;
    format.direction = TextDirection::RightToLeft;
    made->setFormat(format);
    made->setWrap(Wrap::Yes);
    made->setText(text);
    return made;
}

} // namespace

double measuredHeight(const TextSpec& body) {
    // Far taller than the texts need, so that only the width shapes the result.
    constexpr double anyHeight = 100000;
    auto made = field(body.text, std::string(body.font), body.size, body.weight == Weight::Bold,
                      alignOf(body.align), body.width, anyHeight);
    return measureText(*made).height;
}

bool textSymbolFits(const Json& symbol) {
    // Missing keys fall back to these defaults; a missing width or height counts as 0, not as the
    // TextSpec default.
    auto made = field(symbol.value("text", ""), symbol.value("font", ""), symbol.value("size", 0.0),
                      symbol.value("bold", false), alignOf(symbol.value("align", "right")),
                      symbol.value("width", 0.0), symbol.value("height", 0.0));
    return fitsItsBox(*made);
}

} // namespace brisalm::content
