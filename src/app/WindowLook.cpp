#include "app/WindowLook.h"

#include "runtime/display/Bitmap.h"
#include "runtime/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

// Last: Xlib's macros must not reach the headers above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace brisalm::app {

namespace {

constexpr double windowIconScale = 0.5; // 128 pixels: what desktops show in a title bar or a task list

// The renderer's pixels carry their colour premultiplied by their alpha; a window icon carries it
// plain.
std::vector<std::uint32_t> unpremultiplied(const Renderer& renderer) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(renderer.pixelWidth()) * renderer.pixelHeight());
    for (int y = 0; y < renderer.pixelHeight(); ++y) {
        std::memcpy(&out[static_cast<std::size_t>(y) * renderer.pixelWidth()],
                    renderer.pixels() + static_cast<std::ptrdiff_t>(y) * renderer.stride(),
                    static_cast<std::size_t>(renderer.pixelWidth()) * 4);
    }
    for (std::uint32_t& pixel : out) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        std::uint32_t plain = alpha << 24;
        for (int shift : {16, 8, 0}) {
            const std::uint32_t channel = (pixel >> shift) & 0xFF;
            plain |= std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha) << shift;
        }
        pixel = plain;
    }
    return out;
}

void setIcon(SDL_Window* window, const std::filesystem::path& iconFile) {
    std::ifstream in(iconFile, std::ios::binary);
    if (!in) {
        return;
    }
    auto png =
        std::make_shared<Bitmap::Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Renderer renderer(iconSide, iconSide, windowIconScale, Ground::Clear);
    renderer.render(*Bitmap::create(std::move(png), iconSide, iconSide));
    std::vector<std::uint32_t> pixels = unpremultiplied(renderer);
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), renderer.pixelWidth(), renderer.pixelHeight(), 32,
                                           renderer.pixelWidth() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

// SDL writes the title's UTF-8 bytes to WM_NAME typed as Latin-1 text (STRING), which older tools
// show as gibberish. It is written again as a standard text property (compound text for the
// Arabic), or as the Latin name alone where that cannot be made; SDL's _NET_WM_NAME, which
// current desktops read, stays as it is.
void setLegacyTitle(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    ::Display* display = info.info.x11.display;
    char* title = const_cast<char*>(windowTitle);
    XTextProperty name{};
    if (Xutf8TextListToTextProperty(display, &title, 1, XStdICCTextStyle, &name) != Success) {
        if (name.value != nullptr) {
            XFree(name.value);
        }
        char* latin = const_cast<char*>(latinTitle);
        name = {};
        if (XStringListToTextProperty(&latin, 1, &name) == 0) {
            return;
        }
    }
    XSetWMName(display, info.info.x11.window, &name);
    XFree(name.value);
    XFlush(display);
}

} // namespace

void dressWindow(SDL_Window* window, double stageWidth, double stageHeight,
                 const std::filesystem::path& iconFile) {
    setIcon(window, iconFile);
    setLegacyTitle(window);
    SDL_SetWindowMinimumSize(window, static_cast<int>(std::lround(stageWidth / 2)),
                             static_cast<int>(std::lround(stageHeight / 2)));
}

} // namespace brisalm::app
