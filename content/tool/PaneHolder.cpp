/*
 * Builds the holder symbol of one character and returns the name it has in the document. The
 * symbols inside it are added to the same document first, since a placement takes the name that
 * adding returns. Names end in the character's number, so character 7 gets PaneHolder7 and
 * ImagePane7 and does not clash with another character.
 */
#include "tool/PaneHolder.h"

#include "tool/CharacterPages.h"
#include "tool/CharacterText.h"
#include "tool/ListHolder.h"
#include "tool/MediaFiles.h"
#include "tool/PaneArea.h"

namespace brisalm::content {

namespace {

constexpr Span pictureView{1, 1};
constexpr Span textView{2, 2};

// A pane of one frame: its frame action loads the file, and a second run of it would load again.
std::string pane(DocumentBuilder& document, const char* className, int number) {
    ClipBuilder clip(1);
    clip.className(className).param(number);
    return document.add(className + std::to_string(number), clip);
}

std::string textHolder(DocumentBuilder& document, const Character& character) {
    const std::string n = std::to_string(character.number);
    // The list holder is given the pane area's size, 400 by 440, so it fills the same box as a
    // text file.
    return listHolder(
        document, "TextHolder" + n,
        characterTextCard(document, textHolderCard(character.number), character, CardHeight::Text),
        {paneArea::width, paneArea::height});
}

} // namespace

std::string paneHolder(Widgets& kit, const Character& character) {
    DocumentBuilder& document = kit.document();
    const int n = character.number;
    ClipBuilder holder(2);
    holder.stopped();
    holder.place(pane(document, "ImagePane", n), 1, pictureView, paneArea::insetX, paneArea::insetY);
    if (hasTextFile(n)) {
        holder.place(pane(document, "TextPane", n), 2, textView, paneArea::insetX, paneArea::insetY);
    } else {
        // Takes the depth, frame and corner that a TextPane would have, so the text view stands in
        // the same place either way.
        holder.place({.symbol = textHolder(document, character),
                      .name = "listHolder",
                      .depth = 2,
                      .span = textView,
                      .x = paneArea::insetX,
                      .y = paneArea::insetY});
    }
    return document.add("PaneHolder" + std::to_string(n), holder);
}

} // namespace brisalm::content
