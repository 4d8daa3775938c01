// The packaged files of the characters, named by the media stem of the character's number:
// images/image_NNN.anim for every character, text/text_NNN.anim for every character but 12 and
// 22, whose texts stand in their pages' list holders instead.
#pragma once

#include <cstdio>
#include <string>

namespace brisalm::content {

// N with three digits, zero-padded: "001" to "100".
inline std::string mediaStem(int number) {
    char stem[8];
    std::snprintf(stem, sizeof stem, "%03d", number);
    return stem;
}

inline bool hasTextFile(int number) {
    return number != 12 && number != 22;
}

// Paths relative to the package folder, as the panes request them.
inline std::string pictureFilePath(int number) {
    return "images/image_" + mediaStem(number) + ".anim";
}
inline std::string textFilePath(int number) {
    return "text/text_" + mediaStem(number) + ".anim";
}

} // namespace brisalm::content
