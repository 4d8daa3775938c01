// The app's package as the build writes it: main.anim (and main.json for authors, when asked),
// icon.png, the picture file of every character and the text file of every character that has
// one (MediaFiles.h), each checked by the runtime's parser before it is written. Every name and
// text of a character is measured as the renderer lays it out: one that would not show whole in
// its box is a Misfit naming the character. Writing stops at the first fault, and the result
// names it.
#pragma once

#include "tool/CharacterTable.h"
#include "tool/PackageWriter.h"

#include <filesystem>

namespace brisalm::content {

WriteResult writePackage(const CharacterTable& characters, const std::filesystem::path& folder,
                         JsonCopy copy);

} // namespace brisalm::content
