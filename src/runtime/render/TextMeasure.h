// TextMeasure: how much room a text field's text takes, laid out exactly as the renderer lays it
// out (font, size, weight, wrapping at the box width, direction). For tools that must know before
// anything is drawn whether a text fits its box: the content tool checks every name and text.
#pragma once

#include "runtime/display/TextField.h"

namespace brisalm {

struct TextExtent {
    double width = 0;  // of the widest line
    double height = 0; // of all lines
};

// The extent of the field's text; zero for a field with nothing to lay out.
TextExtent measureText(const TextField& field);

// Whether the whole text shows inside the field's box: no line cut off below it, and for a field
// that does not wrap, no line past its width.
bool fitsItsBox(const TextField& field);

} // namespace brisalm
