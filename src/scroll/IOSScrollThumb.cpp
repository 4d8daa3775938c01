/*
 * Draws and places the scroll bar from the content's present position, and makes it fade. The
 * area's call to setPercent first shows the bar and restarts the fade, then reads the content
 * through the area to choose the bar's length, and last its place, which depends on that length.
 */
#include "scroll/IOSScrollThumb.h"

#include "runtime/stage/Stage.h"
#include "scroll/IOSScrollArea.h"

#include <algorithm>

namespace brisalm::scroll {

std::shared_ptr<IOSScrollThumb> IOSScrollThumb::create(const std::shared_ptr<IOSScrollArea>& area, int type) {
    auto thumb = std::shared_ptr<IOSScrollThumb>(new IOSScrollThumb(area, type));
    if (auto stage = area->stage()) {
        std::weak_ptr<IOSScrollThumb> weak = thumb;
        thumb->_alpha_id.emplace(stage->scheduler(), fadePeriodMs, [weak] {
            if (auto self = weak.lock()) {
                self->fade();
            }
        });
    }
    return thumb;
}

IOSScrollThumb::IOSScrollThumb(const std::shared_ptr<IOSScrollArea>& area, int type)
    : _area(area), _type(type) {
    setAlpha(0);
    const auto& content = *area->item();
    if (type == IOSScrollArea::VERTICAL) {
        _init_x = area->x() + area->width() - (WIDTH + MARGINS);
        _init_y = area->y() + MARGINS;
        setX(_init_x);
        setY(_init_y);
        // The bar is to the window as the window is to the content: a window of 400 over content
        // of 1000 gives 160.
        setInitHeight(area->height() * (area->height() / content.height()));
    } else {
        _init_x = area->x() + MARGINS;
        // Turned by 270 degrees, the drawn length runs right and the width runs up, so this is the
        // bar's lower edge.
        _init_y = area->y() + area->height() - MARGINS;
        setX(_init_x);
        setY(_init_y);
        setInitHeight(area->width() * (area->width() / content.width()));
        setRotation(turned);
    }
}

void IOSScrollThumb::setInitHeight(double h) {
    h = std::max(h, MIN_INIT_HEIGHT);
    _init_height = h;
    setHeight(h);
}

void IOSScrollThumb::setHeight(double h) {
    h = std::max(h, MIN_HEIGHT);
    Graphics& g = graphics();
    if (h == m_height && !g.paths().empty()) {
        return; // the same bar: nothing for the renderer to build again
    }
    m_height = h;
    g.clear();
    g.beginFill(0x000000, 1.0);
    // Each end is two curves meeting in the middle; the straight sides start 2.5 in, so at the
    // minimum length of 5 they shrink to nothing.
    g.moveTo(0, HV[3]);
    g.curveTo(HV[0], HV[1], HV[2], 0);
    g.curveTo(WIDTH - HV[0], HV[1], WIDTH, HV[3]);
    g.lineTo(WIDTH, h - HV[3]);
    g.curveTo(WIDTH - HV[0], h - HV[1], HV[2], h);
    g.curveTo(HV[0], h - HV[1], 0, h - HV[3]);
    g.endFill();
}

// The bar's length follows the overshoot past an end; its place follows p along the track. The
// horizontal bar stays turned: its length is read from the drawing, not from its bounds.
void IOSScrollThumb::setPercent(double p) {
    show();
    auto area = _area.lock();
    if (!area || !area->item()) {
        return;
    }
    const auto& content = *area->item();
    const bool vertical = _type == IOSScrollArea::VERTICAL;
    const double position = vertical ? content.y() : content.x();
    const double zero = vertical ? area->zero().y : area->zero().x;
    const double contentLength = vertical ? content.height() : content.width();
    const double windowLength = vertical ? area->height() : area->width();
    const double init = vertical ? _init_y : _init_x;
    double place = 0;
    if (p < 0) {
        // An overshoot of 50 takes off 35: a bar of 160 becomes 125. In the branch past the end
        // the bracket is negative, so adding it shortens the bar too.
        setHeight(_init_height - (position - zero) * SCRUNCH_FACTOR);
        place = init;
    } else if (p > 1) {
        setHeight(_init_height + (position - zero + (contentLength - windowLength)) * SCRUNCH_FACTOR);
        // The length is read after setHeight has limited it, so the bar's far end stays still
        // while it shrinks.
        place = init + windowLength - 2 * MARGINS - m_height;
    } else {
        setHeight(_init_height);
        place = init + (windowLength - 2 * MARGINS) * p - m_height * p;
    }
    if (vertical) {
        setY(place);
    } else {
        setX(place);
    }
}

void IOSScrollThumb::show() {
    setAlpha(ALPHA_1);
    if (_alpha_id) {
        _alpha_id->start(); // stops the running fade first
    }
}

void IOSScrollThumb::fade() {
    // From 0.5 the thirteenth step reaches 0 and stops the timer.
    setAlpha(std::max(0.0, alpha() - fadeStep));
    if (alpha() <= 0 && _alpha_id) {
        _alpha_id->stop();
    }
}

} // namespace brisalm::scroll
