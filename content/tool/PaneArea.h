// The picture and text area of a character page: the card that the page's pane holder lies on,
// and the box inside it that the panes fill. A pane shows its loaded file at the file's own size
// from the pane's origin, so the picture and text files are drawn to `width` × `height` exactly
// and the panes stand at the box's corner.
#pragma once

#include "tool/Geometry.h"

namespace brisalm::content::paneArea {

inline constexpr double cardHeight = 460;
inline constexpr double width = 400;
inline constexpr double height = 440;
// The box's corner in the card (and in the pane holder, which stands on the card's corner).
inline constexpr double insetX = (geometry::contentWidth - width) / 2;
inline constexpr double insetY = (cardHeight - height) / 2;

} // namespace brisalm::content::paneArea
