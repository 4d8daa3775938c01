/*
 * Draws the icon file with the app's own renderer at half size, hands the pixels to SDL as the
 * window icon, then limits how small the window can get. A file that cannot be opened skips the
 * icon, but the minimum size is still set.
 */
#include "app/WindowLook.h"

#include "runtime/display/Bitmap.h"
#include "runtime/render/Renderer.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

namespace brisalm::app {

namespace {

constexpr double windowIconScale = 0.5; // 128 pixels: what desktops show in a title bar or a task list

void setIcon(SDL_Window* window, const std::filesystem::path& iconFile) {
    std::ifstream in(iconFile, std::ios::binary);
    if (!in) {
        return;
    }
    auto png =
        std::make_shared<Bitmap::Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Renderer renderer(iconSide, iconSide, windowIconScale);
    renderer.render(*Bitmap::create(std::move(png), iconSide, iconSide));
    // SDL wraps the renderer's pixels without copying them, so the renderer must outlive the
    // surface. SDL_SetWindowIcon makes its own copy, which is why both can go afterwards.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(renderer.pixels()),
                                                           renderer.pixelWidth(), renderer.pixelHeight(), 32,
                                                           renderer.stride(), SDL_PIXELFORMAT_ARGB8888);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

} // namespace

void dressWindow(SDL_Window* window, double stageWidth, double stageHeight,
                 const std::filesystem::path& iconFile) {
    setIcon(window, iconFile);
    SDL_SetWindowMinimumSize(window, static_cast<int>(std::lround(stageWidth / 2)),
                             static_cast<int>(std::lround(stageHeight / 2)));
}

} // namespace brisalm::app
