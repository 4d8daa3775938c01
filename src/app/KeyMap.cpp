#include "app/KeyMap.h"

namespace brisalm::app {

namespace {

constexpr Uint16 shortcutModifiers = KMOD_CTRL | KMOD_ALT | KMOD_GUI;

bool printable(SDL_Keycode sym) {
    // SDL gives printable keys the code of their unshifted character in the current layout;
    // keys without a character carry the scancode mask.
    return sym >= 0x20 && sym != SDLK_DELETE && (sym & SDLK_SCANCODE_MASK) == 0;
}

HostKey device(Key key, char32_t character = 0) {
    return {HostKey::Action::DeviceKey, key, character};
}

} // namespace

HostKey mapKey(SDL_Keycode sym, Uint16 mod) {
    if ((mod & shortcutModifiers) != 0) {
        return {};
    }
    switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return device(Key::Back);
    case SDLK_MENU:
    case SDLK_APPLICATION:
    case SDLK_F2:
        return device(Key::Menu);
    case SDLK_F11:
        return {HostKey::Action::ToggleFullscreen};
    default:
        break;
    }
    if (!printable(sym)) {
        return {};
    }
    bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
    if (upper && sym >= 'a' && sym <= 'z') {
        sym -= 'a' - 'A';
    }
    return device(Key::Character, static_cast<char32_t>(sym));
}

} // namespace brisalm::app
