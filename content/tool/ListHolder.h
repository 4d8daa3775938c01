// A list holder: the clip of class ListHolder that makes one part of a screen scroll. Its content
// clip `vertical` stands at the holder's origin, and above it the scroll area `scrollArea`, a
// rectangle scaled to the window's size from the same origin: the window's corner sits on the
// content's corner, so a drag starts where the content stands. At creation the area masks
// `vertical` to the window and adds its indicator; the content is expected to be longer than the
// window.
#pragma once

#include "tool/DocumentBuilder.h"

#include <string>

namespace brisalm::content {

struct ListWindow {
    double width;
    double height;
};

// The holder `name` over the clip symbol `content`; returns the holder's symbol name.
std::string listHolder(DocumentBuilder& document, std::string name, std::string content, ListWindow window);

} // namespace brisalm::content
