// A list holder: the plain clip that makes one part of a screen scroll. Its content clip
// `vertical` stands at the holder's origin and is masked to the holder's window, the rectangle
// `listWindow` placed directly above it from the origin, so only the part of the content inside
// the window shows and answers presses. The holder names no class yet; the scroll area that will
// drag `vertical` comes with the touch scrolling.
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
