// The button looks of the app: which plate colours a button has up and pressed, and the colours
// of its icon and label.
#pragma once

#include "tool/Palette.h"
#include "tool/Widgets.h"

namespace brisalm::content::looks {

inline constexpr ButtonLook bar{palette::barButton, palette::barButtonPressed, palette::white,
                                palette::white};
inline constexpr ButtonLook primary{palette::teal, palette::tealPressed, palette::white, palette::white};
inline constexpr ButtonLook accent{palette::amber, palette::amberPressed, palette::white, palette::white};
inline constexpr ButtonLook danger{palette::rose, palette::rosePressed, palette::white, palette::white};
inline constexpr ButtonLook row{palette::paper, palette::cardPressed, palette::teal, palette::ink};
inline constexpr ButtonLook quiet{palette::tealMist, palette::tealMistPressed, palette::tealNight,
                                  palette::tealNight};

} // namespace brisalm::content::looks
