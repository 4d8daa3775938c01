// The root timeline's screen map: which root frame shows which screen.
//
// Frame 1 is the intro, 2 the main screen, 3 the letter screen, 4 to 27 the letter pages in the
// order of the letter table, 29 and 30 the About and Contact screens, 36 to 135 the character
// pages (character N on frame 35 + N). Frames 28 and 31 to 35 are plain screens.
#pragma once

#include <string>

namespace brisalm::content {

// Root frames [from, to], both inside the clip.
struct Span {
    int from;
    int to;
};

namespace screens {

inline constexpr int rootFrames = 135;
inline constexpr int intro = 1;
inline constexpr int main = 2;
inline constexpr int letters = 3;
inline constexpr int firstLetterPage = 4;
inline constexpr int about = 29;
inline constexpr int contact = 30;
inline constexpr int beforeFirstCharacter = 35; // where "previous" from character 1 lands
inline constexpr int characterCount = 100;
inline constexpr int firstCharacterPage = beforeFirstCharacter + 1;
inline constexpr int lastCharacterPage = beforeFirstCharacter + characterCount;

// Everything after the intro: the root controls live here as one object each.
inline constexpr Span afterIntro{main, rootFrames};
inline constexpr Span characterPages{firstCharacterPage, lastCharacterPage};

inline constexpr int characterPage(int character) {
    return beforeFirstCharacter + character;
}
inline std::string characterLabel(int character) {
    return "cb" + std::to_string(character);
}

} // namespace screens
} // namespace brisalm::content
