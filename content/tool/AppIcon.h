// The app's logo (an amber disc with an open book on it) and its desktop icon: the logo on a round
// ground of the intro's night teal, transparent outside it, written as a PNG of iconSide pixels a
// side (icon.png in the package), which the window host sets on its window and the install puts
// in the icon theme.
#pragma once

#include "tool/PackageWriter.h"
#include "tool/ShapeBuilder.h"

#include <filesystem>

namespace brisalm::content {

inline constexpr int iconSide = 256;
inline constexpr const char* iconFileName = "icon.png";
inline constexpr double logoRadius = 70; // at scale 1

// Draws the logo into `shape`, centred on (cx, cy), `scale` times its own size.
void drawLogo(ShapeBuilder& shape, double cx, double cy, double scale);

// Draws the icon and writes it to folder / iconFileName.
WriteResult writeIcon(const std::filesystem::path& folder);

} // namespace brisalm::content
