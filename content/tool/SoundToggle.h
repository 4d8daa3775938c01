// The sound toggle (class SoundToggle), two frames: frame 1, sound off, shows the button
// `muteSound` (a crossed-out speaker: tap to turn sound on); frame 2, sound on, shows
// `playSound` (a speaker with waves). Screens place their own toggles; the symbol is made once.
#pragma once

#include "tool/Widgets.h"

#include <string>

namespace brisalm::content {

std::string soundToggle(Widgets& kit);

} // namespace brisalm::content
