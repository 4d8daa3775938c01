/*
 * Wraps one character's text card in a document of the pane area's size, as the only object on a
 * one-frame root clip that becomes the document's root.
 */
#include "tool/TextFile.h"

#include "tool/CharacterText.h"
#include "tool/Geometry.h"
#include "tool/PaneArea.h"

namespace brisalm::content {

Json buildTextFile(const Character& character) {
    DocumentBuilder document({paneArea::width, paneArea::height, geometry::frameRate});
    ClipBuilder root(1);
    root.place(characterTextCard(document, textFileCard, character, CardHeight::PaneArea), 1, {1, 1});
    constexpr const char* rootName = "Text";
    document.add(rootName, root);
    return document.document(rootName);
}

} // namespace brisalm::content
