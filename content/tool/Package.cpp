/*
 * Builds and writes the package in a fixed order: the main document is built and its character
 * texts measured, then the icon, the main file and each character's files are written. One
 * WriteResult passes through the steps, and each writing step runs only while it still says
 * Written. A misfit in the main file is thus found before anything is written, while a later fault
 * leaves the earlier files in place.
 */
#include "tool/Package.h"

#include "tool/AppIcon.h"
#include "tool/CharacterEntries.h"
#include "tool/CharacterPages.h"
#include "tool/CharacterText.h"
#include "tool/MediaFiles.h"
#include "tool/PictureFile.h"
#include "tool/RootTimeline.h"
#include "tool/TextFile.h"
#include "tool/TextFit.h"

#include <utility>
#include <vector>

namespace brisalm::content {

namespace {

using Shown = std::vector<std::pair<std::string, const char*>>; // a text symbol and what it shows

// The first of `shown` that would not show whole in `document`, as a fault naming the character:
// the renderer would cut a long name at its box's end and drop a long text's last lines.
WriteResult misfit(const Json& document, const Character& character, const Shown& shown) {
    const Json& symbols = document.at("symbols");
    for (const auto& [symbol, what] : shown) {
        // A symbol that the document lacks is passed over, so the caller may list candidate names
        // that not every character has; an absent text counts as fitting.
        if (symbols.contains(symbol) && !textSymbolFits(symbols.at(symbol))) {
            return {WriteStatus::Misfit, "character " + std::to_string(character.number) + " (" +
                                             character.name + "): " + what + " does not fit its box (" +
                                             symbol + ")"};
        }
    }
    return {};
}

Shown mainFileTexts(int n) {
    const std::string holder = textHolderCard(n);
    return {{entryNameSymbol(n), "the name on its letter page"},
            {pageHeadingSymbol(n), "the name on its page"},
            {cardHeadingSymbol(holder), "the name over its text"},
            {cardBodySymbol(holder), "the text"}};
}

// The same two symbol names serve every text file, as each is a document of its own with one
// character's card.
Shown textFileTexts() {
    return {{cardHeadingSymbol(textFileCard), "the name over its text"},
            {cardBodySymbol(textFileCard), "the text"}};
}

WriteResult checkMainFile(const Json& document, const CharacterTable& characters) {
    for (const Character& character : characters.all()) {
        if (WriteResult result = misfit(document, character, mainFileTexts(character.number));
            result.status != WriteStatus::Written) {
            return result;
        }
    }
    return {};
}

WriteResult writeCharacterFiles(const Character& character, const std::filesystem::path& folder) {
    const int n = character.number;
    WriteResult result = writeAnimationFile(buildPictureFile(character), folder / pictureFilePath(n));
    // Characters 12 and 22 end here with the picture's result; their texts are measured with the
    // main file.
    if (result.status != WriteStatus::Written || !hasTextFile(n)) {
        return result;
    }
    const Json text = buildTextFile(character);
    result = misfit(text, character, textFileTexts());
    return result.status == WriteStatus::Written ? writeAnimationFile(text, folder / textFilePath(n))
                                                 : result;
}

} // namespace

WriteResult writePackage(const CharacterTable& characters, const std::filesystem::path& folder,
                         JsonCopy copy) {
    const Json main = buildMainFile(characters);
    WriteResult result = checkMainFile(main, characters);
    if (result.status == WriteStatus::Written) {
        result = writeIcon(folder);
    }
    if (result.status == WriteStatus::Written) {
        result = writeMainFile(main, folder, copy);
    }
    // The status is tested before each character, so a failed icon or main file returns at the
    // first one, and the last character's result reaches the final return.
    for (const Character& character : characters.all()) {
        if (result.status != WriteStatus::Written) {
            return result;
        }
        result = writeCharacterFiles(character, folder);
    }
    return result;
}

} // namespace brisalm::content
