#include "tool/Package.h"

#include "tool/MediaFiles.h"
#include "tool/PictureFile.h"
#include "tool/RootTimeline.h"
#include "tool/TextFile.h"

namespace brisalm::content {

WriteResult writePackage(const CharacterTable& characters, const std::filesystem::path& folder,
                         JsonCopy copy) {
    WriteResult result = writeMainFile(buildMainFile(characters), folder, copy);
    for (const Character& character : characters.all()) {
        if (result.status != WriteStatus::Written) {
            return result;
        }
        const int n = character.number;
        result = writeAnimationFile(buildPictureFile(character), folder / pictureFilePath(n));
        if (result.status == WriteStatus::Written && hasTextFile(n)) {
            result = writeAnimationFile(buildTextFile(character), folder / textFilePath(n));
        }
    }
    return result;
}

} // namespace brisalm::content
