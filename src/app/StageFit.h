// StageFit: where the window host draws the stage in its window, and the window's first size.
//
// The stage keeps its aspect: it is drawn as large as the window allows, centred, with bars at
// the sides or at the top and bottom. The pointer goes through the same transform, so a click
// lands where the stage shows what is under it. The window starts at a quarter-step scale that
// fits the display's usable area with room for the window manager's frame, and is placed wholly
// inside that area. Plain geometry: no SDL here.
#pragma once

#include "runtime/display/Geometry.h"

#include <optional>

namespace brisalm::app {

struct StageFit {
    double scale = 1;
    PixelRect area; // where the stage's picture goes, in window pixels

    Point toStage(double windowX, double windowY) const {
        return Point{(windowX - area.x) / scale, (windowY - area.y) / scale};
    }
};

// The stage of `stageWidth` × `stageHeight` fitted into a window of `windowWidth` × `windowHeight`
// pixels.
StageFit fitStage(double stageWidth, double stageHeight, int windowWidth, int windowHeight);

// The largest scale in quarter steps, from 0.5 to 4, at which a stage of the given size fits in
// the usable area of a display (0.5 when even that does not fit).
double fitScale(double stageWidth, double stageHeight, int usableWidth, int usableHeight);

// The window's first place and size in the display's usable area: the asked scale when the
// window fits there at it, else the scale that fits; the frame a window manager adds around the
// window (title bar included) is left room for.
struct FirstWindow {
    double scale = 1;
    PixelRect rect; // the window's inside, without the frame
};
FirstWindow firstWindow(double stageWidth, double stageHeight, std::optional<double> asked,
                        const PixelRect& usable);

// The frame a window manager drew around a window, in pixels on each side.
struct FrameExtents {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The inside of a window of `width` × `height`, placed so that its real frame is centred in the
// usable area, as the first guess meant; a frame larger than the area keeps its top left corner,
// and with it the title bar, inside.
PixelRect placeInFrame(int width, int height, const FrameExtents& frame, const PixelRect& usable);

} // namespace brisalm::app
