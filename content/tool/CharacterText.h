// The look of a character's text, in its text file and in the list holders of pages 12 and 22:
// a white card as wide as the pane area with the character's name as a heading, its number on a
// disc at the heading's left, an amber rule, and the text below, right to left in the body font.
#pragma once

#include "tool/CharacterTable.h"
#include "tool/DocumentBuilder.h"

#include <string>

namespace brisalm::content {

enum class CardHeight {
    PaneArea, // exactly the pane area's height, for the text files: the texts are short
    Text,     // tall enough for the whole text, for a list holder to scroll
};

// A one-frame clip `name` with the card; its other symbols are named `name` + a part's name.
std::string characterTextCard(DocumentBuilder& document, std::string name, const Character& character,
                              CardHeight height);
// The symbols of the card `name` that show the character's name and its text.
inline std::string cardHeadingSymbol(const std::string& card) {
    return card + "Heading";
}
inline std::string cardBodySymbol(const std::string& card) {
    return card + "Body";
}

} // namespace brisalm::content
