// IOSScrollThumb: the scroll indicator of a scroll area, a thin black bar with rounded ends along
// the right edge of the area's window (vertical) or its bottom edge (horizontal, the same bar
// turned by 270 degrees).
//
// The area creates one per scrolled axis once its content is attached, places it in its own
// parent and writes `percent` on every move of the content. Each write shows the bar at half
// opacity and starts a fade of 0.04 every 4 ms, so the bar is seen only while the content moves.
// Past either end of the content the bar shrinks, pinned to that end of its track. The indicator
// holds its area weakly: the area holds the indicator.
#pragma once

#include "runtime/display/Shape.h"
#include "runtime/stage/Timer.h"

#include <array>
#include <memory>
#include <optional>

namespace brisalm::scroll {

class IOSScrollArea;

class IOSScrollThumb : public Shape {
public:
    static constexpr double MARGINS = 2;
    static constexpr double WIDTH = 5;
    static constexpr double MIN_INIT_HEIGHT = 35;
    static constexpr double MIN_HEIGHT = 5;

    // `type` is IOSScrollArea::VERTICAL or IOSScrollArea::HORIZONTAL; the area's content is attached.
    static std::shared_ptr<IOSScrollThumb> create(const std::shared_ptr<IOSScrollArea>& area, int type);

    void setInitHeight(double h);
    // Redraws the bar at length `h` (at least MIN_HEIGHT) instead of scaling it.
    void setHeight(double h);
    // The drawn length, whatever the turn of the bar.
    double height() const { return m_height; }
    void setPercent(double p);
    void show();

protected:
    static constexpr double ALPHA_1 = 0.5;
    static constexpr double SCRUNCH_FACTOR = 0.7;
    static constexpr std::array<double, 4> HV{WIDTH / 8, MIN_HEIGHT / 8, WIDTH / 2, MIN_HEIGHT / 2};

    IOSScrollThumb(const std::shared_ptr<IOSScrollArea>& area, int type);

private:
    static constexpr double fadePeriodMs = 4;
    static constexpr double fadeStep = 0.04;
    static constexpr double turned = 270;

    void place();
    void fade();

    std::weak_ptr<IOSScrollArea> _area;
    int _type;
    double _init_x = 0;
    double _init_y = 0;
    std::optional<Timer> _alpha_id;
    double _init_height = 0;
    double m_height = 0;
};

} // namespace brisalm::scroll
