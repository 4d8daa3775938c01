/*
 * Turns stage, window and display sizes into scales and pixel rectangles, keeping no state between
 * calls. firstWindow takes a guessed frame off the usable area and lets fitScale choose the scale.
 * placeInFrame later redoes only the position, from measured borders, while fitStage serves each
 * window size after that.
 */
#include "app/StageFit.h"

#include <algorithm>
#include <cmath>

namespace brisalm::app {

namespace {

// Room for a window manager's frame: a title bar above and a thin border around. When no window
// manager runs, the window only comes out a little smaller than it could be.
constexpr int frameTop = 40;
constexpr int frameSide = 6;

// Never below 1, so a tiny scale still gives a side that a window or texture can have.
int pixels(double units, double scale) {
    return std::max(1, static_cast<int>(std::lround(units * scale)));
}

} // namespace

StageFit fitStage(double stageWidth, double stageHeight, int windowWidth, int windowHeight) {
    StageFit fit;
    // The tighter side decides: a 320 x 480 stage in 800 x 600 gets min(2.5, 1.25) = 1.25, an area
    // of 400 x 600 at x = 200. The floor of 0.01 keeps toStage from dividing by zero.
    fit.scale = std::max(std::min(windowWidth / stageWidth, windowHeight / stageHeight), 0.01);
    fit.area.width = pixels(stageWidth, fit.scale);
    fit.area.height = pixels(stageHeight, fit.scale);
    fit.area.x = (windowWidth - fit.area.width) / 2;
    fit.area.y = (windowHeight - fit.area.height) / 2;
    return fit;
}

double fitScale(double stageWidth, double stageHeight, int usableWidth, int usableHeight) {
    constexpr double step = 4; // quarter steps
    double fits = std::min(usableWidth / stageWidth, usableHeight / stageHeight);
    // Rounded down, so the stage still fits: 1.9 becomes 7.6 steps, then 7, then 1.75.
    return std::clamp(std::floor(fits * step) / step, 0.5, 4.0);
}

FirstWindow firstWindow(double stageWidth, double stageHeight, std::optional<double> asked,
                        const PixelRect& usable) {
    const int roomWidth = usable.width - 2 * frameSide;
    const int roomHeight = usable.height - frameTop - frameSide;
    FirstWindow first;
    first.scale = fitScale(stageWidth, stageHeight, roomWidth, roomHeight);
    // An asked scale need not be a quarter step or lie within fitScale's limits.
    if (asked && pixels(stageWidth, *asked) <= roomWidth && pixels(stageHeight, *asked) <= roomHeight) {
        first.scale = *asked;
    }
    first.rect.width = pixels(stageWidth, first.scale);
    first.rect.height = pixels(stageHeight, first.scale);
    // At the 0.5 minimum the window can exceed the room; max then pins its top left corner.
    first.rect.x = usable.x + frameSide + std::max(0, (roomWidth - first.rect.width) / 2);
    first.rect.y = usable.y + frameTop + std::max(0, (roomHeight - first.rect.height) / 2);
    return first;
}

PixelRect placeInFrame(int width, int height, const FrameExtents& frame, const PixelRect& usable) {
    const int frameWidth = width + frame.left + frame.right;
    const int frameHeight = height + frame.top + frame.bottom;
    const int frameX = usable.x + std::max(0, (usable.width - frameWidth) / 2);
    const int frameY = usable.y + std::max(0, (usable.height - frameHeight) / 2);
    return {frameX + frame.left, frameY + frame.top, width, height};
}

} // namespace brisalm::app
