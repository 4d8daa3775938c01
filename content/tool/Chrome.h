// The frame that every screen after the intro shares: the background, the top bar with the app's
// name and the root controls `backk`, `home`, `abc`, `menuButton` and `exitApp`, each one
// placement over root frames 2 to 135 so that they stay the same objects; and the heading card
// that the screens put their titles on.
#pragma once

#include "tool/ClipBuilder.h"
#include "tool/Widgets.h"

#include <string>

namespace brisalm::content {

void placeChrome(Widgets& kit, ClipBuilder& root);

// The white card under a screen's title, at the top of the screen's own area; `height` 0 is the
// usual heading height.
std::string headingCard(Widgets& kit, double height = 0);
// A title for the heading card, right-aligned on it.
std::string headingText(Widgets& kit, std::string name, std::string text);
// The heading card with `text` on it over `span`, at depths `depth` and `depth` + 1.
void placeHeading(Widgets& kit, ClipBuilder& root, const std::string& text, Span span, int depth);
// A title alone, where placeHeading puts it, for screens that share one card placement.
void placeHeadingText(ClipBuilder& root, const std::string& text, Span span, int depth);

// Arabic-Indic digits of a number, as an Arabic text shows it.
std::string arabicNumber(int value);

} // namespace brisalm::content
