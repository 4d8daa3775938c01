// Sizes shared by the screens, in stage pixels. The stage is 480 × 800, portrait; the layout
// reads right to left, so a row's first item sits at its right end.
#pragma once

namespace brisalm::content::geometry {

inline constexpr double stageWidth = 480;
inline constexpr double stageHeight = 800;
inline constexpr double frameRate = 30;

inline constexpr double margin = 24; // between the stage's sides and the artwork
inline constexpr double gap = 12;    // between neighbouring controls

inline constexpr double topBarHeight = 76;
inline constexpr double barButtonSize = 52;
inline constexpr double barButtonTop = (topBarHeight - barButtonSize) / 2;
inline constexpr double barIconScale = 1.25; // of the 24-pixel icon grid

inline constexpr double contentTop = topBarHeight + gap; // the first pixel a screen's own artwork uses
inline constexpr double contentWidth = stageWidth - 2 * margin;

inline constexpr double headingHeight = 64;
inline constexpr double headingSize = 26;

inline constexpr double cornerRadius = 14;
inline constexpr double smallRadius = 10;

inline constexpr double roundButtonSize = 56; // the sound toggle, the dialog's close button
inline constexpr double pillHeight = 52;

inline constexpr double iconGrid = 24; // icons are drawn on a 24 × 24 grid and scaled

} // namespace brisalm::content::geometry
