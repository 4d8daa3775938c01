// KeyMap: which desktop keys the window host passes on to the app as device keys.
//
// A device has a back key, a menu key and, with a keyboard, keys that type characters; a desktop
// keyboard has many more, and most of them belong to the desktop. Escape and Backspace are the
// back key, the Menu key and F2 the menu key, and a printable key with no Ctrl, Alt or Super held
// is a key of its own (Shift and Caps Lock choose its case). F11 toggles the window's fullscreen
// state in the host. Everything else (modifier keys alone, desktop shortcuts, Tab, arrows, other
// function keys) never reaches the app.
#pragma once

#include "runtime/platform/Application.h"

#include <SDL_keyboard.h>

namespace brisalm::app {

struct HostKey {
    enum class Action { Ignore, DeviceKey, ToggleFullscreen };
    Action action = Action::Ignore;
    Key key = Key::Other;   // for DeviceKey
    char32_t character = 0; // for Key::Character
};

HostKey mapKey(SDL_Keycode sym, Uint16 mod);

} // namespace brisalm::app
