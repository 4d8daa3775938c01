// The colours of the app's artwork, in the format's "#RRGGBB" or "#RRGGBBAA" form. Every screen
// takes its colours from here so that the app keeps one look; a pressed state is always the darker
// partner of its up state. The pairs the screens put together are readable by the WCAG 2.1 AA
// measure: 4.5 : 1 for text under 24 px, 3 : 1 for larger text and icons, and a pressed plate at
// least 1.5 : 1 from its up state (tests/content/ContrastTest.cpp computes them).
#pragma once

#include <string_view>

namespace brisalm::content::palette {

inline constexpr std::string_view paper = "#F5EFE3";      // screen background
inline constexpr std::string_view paperShade = "#EAE1CF"; // soft bands on the background
inline constexpr std::string_view card = "#FFFFFF";
inline constexpr std::string_view cardPressed = "#D2C2A2";
inline constexpr std::string_view cardEdge = "#DCCFB6";

inline constexpr std::string_view teal = "#2E7D78";
inline constexpr std::string_view tealPressed = "#1D5753";
inline constexpr std::string_view tealDeep = "#1F5F5B";  // the top bar
inline constexpr std::string_view tealNight = "#163F3D"; // the intro
inline constexpr std::string_view tealMist = "#D5E8E4";
inline constexpr std::string_view tealMistPressed = "#98C2BA";

inline constexpr std::string_view amber = "#B57418"; // deep enough for white on it
inline constexpr std::string_view amberPressed = "#7E520E";
inline constexpr std::string_view amberLight = "#F3D28F";

inline constexpr std::string_view rose = "#C0504D";
inline constexpr std::string_view rosePressed = "#8E3734";

inline constexpr std::string_view ink = "#2B2B2B";
inline constexpr std::string_view inkSoft = "#6B645A";
inline constexpr std::string_view white = "#FFFFFF";

inline constexpr std::string_view barButton = "#FFFFFF24"; // a light disc on the top bar
inline constexpr std::string_view barButtonPressed = "#00000059";
inline constexpr std::string_view dim = "#0000008C"; // behind the exit dialog and the menu
inline constexpr std::string_view dimPressed = "#000000A6";
inline constexpr std::string_view pressShade = "#00000022"; // laid over a pressed picture

inline constexpr std::string_view sky = "#BFE0E6";
inline constexpr std::string_view skyHigh = "#9CCFD9";
inline constexpr std::string_view hillNear = "#6FA36B";
inline constexpr std::string_view hillFar = "#9CC48F";
inline constexpr std::string_view trunk = "#8A5A3B";
inline constexpr std::string_view leaves = "#3F7F4B";

} // namespace brisalm::content::palette
