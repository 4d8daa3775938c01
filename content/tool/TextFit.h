// TextFit: text measured as the app's renderer lays it out, so that the content tool knows before
// writing a file whether a name or a text shows whole in its box (the renderer would cut it).
#pragma once

#include "tool/Json.h"
#include "tool/TextSpec.h"

namespace brisalm::content {

// The height that a TextSpec's text takes at its size, wrapped at its width.
double measuredHeight(const TextSpec& body);

// Whether the text symbol `symbol` of a built document ({"kind": "text", ...}) shows whole in
// its box.
bool textSymbolFits(const Json& symbol);

} // namespace brisalm::content
