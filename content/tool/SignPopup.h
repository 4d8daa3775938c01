// The sign popup `characterSign`: a root clip of 101 frames held on frame 1, its rest state, by
// the format's stopped flag; frame N + 1 is the sign frame of character N, where the entries'
// sign buttons send it, and shows that character's sign clip: a card over the letter page's
// heading with a waving hand, the character's number and name. The sign clips of the characters
// in `signEndFrames` are SignClips that close the popup at their end frame F, with a bar that
// fills as the sign plays; the others loop until a sign button moves the popup.
#pragma once

#include "tool/CharacterTable.h"
#include "tool/ClipBuilder.h"
#include "tool/Widgets.h"

#include <array>
#include <utility>

namespace brisalm::content {

// (character, end frame F) of the sign clips that close the popup.
inline constexpr std::array<std::pair<int, int>, 43> signEndFrames{{
    {2, 122},  {3, 145},  {4, 117}, {9, 93},   {10, 120}, {11, 103}, {14, 140}, {15, 124}, {19, 96},
    {20, 107}, {22, 101}, {23, 78}, {24, 108}, {25, 88},  {26, 112}, {28, 106}, {29, 83},  {30, 98},
    {31, 86},  {32, 80},  {33, 72}, {34, 118}, {36, 87},  {38, 70},  {39, 62},  {42, 77},  {43, 102},
    {48, 142}, {52, 67},  {53, 92}, {54, 109}, {58, 85},  {61, 71},  {63, 100}, {67, 76},  {72, 73},
    {79, 90},  {80, 116}, {89, 63}, {94, 82},  {95, 121}, {96, 81},  {100, 75},
}};

// The end frame of the sign clip of character `number`; 0 for a clip without an end action.
int signEndFrame(int number);

// One placement over `span`, the screens that show entries, so that it stays one object there.
void placeSignPopup(Widgets& kit, ClipBuilder& root, Span span, const CharacterTable& characters);

// A small waving hand of the sign-clip kind, end frame 128, inside a still clip of its own: its
// end action moves that clip, never the root. Returns the holder's symbol name.
std::string greetingSign(Widgets& kit);

} // namespace brisalm::content
