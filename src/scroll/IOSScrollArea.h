// IOSScrollArea: a window through which the user drags a sibling content clip, vertically,
// horizontally or both, with resistance past either end, a glide after the release and a spring
// back onto the end that the content overshot.
//
// The area is laid out as a rectangle: its first child, the placeholder, gives it its size, and
// is hidden at creation. Attaching the content (`setItem`) masks the content to that rectangle
// and creates one indicator (IOSScrollThumb) per scrolled axis below the area, all in the area's
// parent, which owns them; the area keeps links to its content, mask and indicators.
//
// From its creation until it leaves the stage the area hears every press on the stage: a press
// stops its glide, snaps content that is past its start back onto the start, and, inside the
// rectangle, arms a drag that follows the pointer on every frame tick until the next release
// anywhere on the stage. The glide runs on one 8.3 ms timer per scrolled axis.
//
// An axis along which the content is no longer than the window does not scroll: the content is
// never moved along it and its indicator is never shown.
#pragma once

#include "runtime/display/Clip.h"
#include "runtime/stage/Timer.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brisalm::scroll {

class IOSScrollThumb;

// A set-up the area refuses; nothing is changed.
struct ArgumentError {
    std::string message;
};

class IOSScrollArea : public Clip {
public:
    static constexpr int VERTICAL = 1;
    static constexpr int HORIZONTAL = 2;

    enum class Axis { X, Y };
    enum class State { Idle, Dragging, Gliding };

    static std::shared_ptr<IOSScrollArea> create();

    const std::shared_ptr<DisplayObject>& item() const { return _item; }
    // The content by the name of a sibling in the area's parent.
    [[nodiscard]] std::optional<ArgumentError> setItem(const std::string& name);
    void setItem(std::shared_ptr<DisplayObject> item);
    int type() const { return _type; }
    // 1 to 3: VERTICAL, HORIZONTAL or both; set it before the content.
    [[nodiscard]] std::optional<ArgumentError> setType(int type);
    Point zero() const { return _zero; }

    State state() const;
    const std::shared_ptr<IOSScrollThumb>& thumbV() const { return _thumbV; }
    const std::shared_ptr<IOSScrollThumb>& thumbH() const { return _thumbH; }

    // Starts the glide with these velocities in pixels per frame tick, as a release does once it
    // has measured them.
    void glide(double vx, double vy);
    // The glide's present velocity along `axis`, in pixels per momentum tick.
    double velocity(Axis axis) const { return m_velocity[axis == Axis::X ? 0 : 1]; }

    void mouseDownHandler(PointerEvent&);
    void enterFrameHandler(Event&);
    void mouseUpHandler(PointerEvent&);

protected:
    static constexpr double END_PAD = 0;
    // Kept for subclasses: the area itself reads neither `_speed` nor STRESS_SPEED.
    static constexpr double DEFAULT_SPEED = 1;
    static constexpr double STRESS_SPEED = 0.5;
    static constexpr int START = 1;
    static constexpr int END = 2;
    static constexpr double MOMENTUM_DEFAULT = 0.276;
    static constexpr double MOMENTUM_HASTE = 1.84;
    static constexpr double MOMENTUM_CHUNK = 20;

    IOSScrollArea();

    double itemX() const;
    double itemY() const;
    void setItemX(double p);
    void setItemY(double p);
    bool hasFlag(int flag) const { return (_type & flag) == flag; }
    int stress(Axis axis) const;
    int at(Axis axis) const;
    static int sign(double value);
    void momentum(Axis axis, double velocity);

private:
    static constexpr double resistance = 0.5;
    static constexpr double releaseThreshold = 3;
    static constexpr double stopThreshold = 0.1;
    static constexpr double momentumPeriodMs = 8.3;

    void setUp();
    void leaveStage(Event&);
    void momentumTick(Axis axis);
    void stopMomentum();
    void stopDrag();

    // Along one axis, in the parent's coordinates.
    bool scrolls(Axis axis) const;
    double position(Axis axis) const;
    void setPosition(Axis axis, double p);
    double contentLength(Axis axis) const;
    double windowLength(Axis axis) const;
    double room(Axis axis) const { return contentLength(axis) - windowLength(axis); }
    double zeroOf(Axis axis) const;
    double endOf(Axis axis) const { return zeroOf(axis) - room(axis); }
    double middleOf(Axis axis) const { return zeroOf(axis) - room(axis) / 2; }
    Timer* timerOf(Axis axis);

    std::optional<Point> _down;
    std::optional<Point> _start;
    std::shared_ptr<DisplayObject> _item;
    int _type = VERTICAL;
    std::shared_ptr<DisplayObject> _mask;
    Point _zero;
    std::shared_ptr<IOSScrollThumb> _thumbV;
    std::shared_ptr<IOSScrollThumb> _thumbH;
    std::optional<Timer> _intervalX;
    std::optional<Timer> _intervalY;
    std::vector<std::pair<double, double>> _moves;
    std::array<double, 2> _speed{DEFAULT_SPEED, DEFAULT_SPEED};
    std::array<std::optional<int>, 2> _signs;
    std::array<double, 2> m_velocity{}; // each glide timer's own velocity
    std::weak_ptr<Stage> m_stage;       // the stage whose presses the area hears
};

} // namespace brisalm::scroll
