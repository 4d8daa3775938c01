// The window's look on the desktop: its title (the app's Arabic name and its Latin one), its icon
// (the package's icon.png, drawn by the content tool) and how far it may be resized.
#pragma once

#include <SDL_video.h>
#include <filesystem>

namespace brisalm::app {

inline constexpr const char* windowTitle = "بريسالم · Brisalm";
// The part of the title that Latin-1 can hold.
inline constexpr const char* latinTitle = "Brisalm";
// The side of the package's icon.png, in pixels.
inline constexpr int iconSide = 256;

// Sets the icon from `iconFile` (kept as it is when the file cannot be read), the title as the
// older window-system tools read it too, and lets the user resize the window down to half the
// stage's size.
void dressWindow(SDL_Window* window, double stageWidth, double stageHeight,
                 const std::filesystem::path& iconFile);

} // namespace brisalm::app
