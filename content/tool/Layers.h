// Depths of the root timeline's placements, back to front. A screen's own artwork lies between
// the background and the top bar; the sign popup lies over both, and the side menu and then the
// exit dialog cover everything.
// Placements that never share a frame may share a depth (the per-page ones do).
#pragma once

namespace brisalm::content::layers {

inline constexpr int introBackground = 1;
inline constexpr int intro = 2;
inline constexpr int background = 10;
inline constexpr int screen = 100; // a screen's artwork: screen + 0 .. screen + 99
inline constexpr int videoItem = 200; // over a page's picture area, which its host clip covers
inline constexpr int topBar = 500;
inline constexpr int barButtons = 510; // barButtons + 0 .. barButtons + 9
inline constexpr int signPopup = 800;  // over the letter pages and the bar, under the menu
inline constexpr int sideMenu = 900;
inline constexpr int exitDialog = 1000;

} // namespace brisalm::content::layers
