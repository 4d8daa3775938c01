/*
 * Turns presses, frame ticks and releases into moves of the content clip, by drag and then by
 * glide. A press inside the window stores the pointer and the content's place; each tick works out
 * a new place from the two and records the change; the release averages the last two changes and
 * hands them to the glide timers, which slow the content or pull it back from beyond an end. Drag
 * and glide move it through setItemX and setItemY, which also update the indicators. Nothing of
 * this works until setUp has run on a stage.
 */
#include "scroll/IOSScrollArea.h"

#include "runtime/display/Shape.h"
#include "runtime/stage/Stage.h"
#include "scroll/IOSScrollThumb.h"

#include <cmath>

namespace brisalm::scroll {

namespace {

using Axis = IOSScrollArea::Axis;

constexpr std::array<Axis, 2> axes{Axis::X, Axis::Y};

std::size_t key(Axis axis) {
    return axis == Axis::X ? 0 : 1;
}

double along(Point p, Axis axis) {
    return axis == Axis::X ? p.x : p.y;
}

} // namespace

std::shared_ptr<IOSScrollArea> IOSScrollArea::create() {
    return std::shared_ptr<IOSScrollArea>(new IOSScrollArea());
}

IOSScrollArea::IOSScrollArea() {
    addFrameScript(1, [this] { setUp(); });
}

void IOSScrollArea::setUp() {
    // The size is read before the scale is reset, because it comes from that scale: a placeholder
    // 100 wide in an area scaled by 3 becomes 300 wide at scale 1.
    const double w = width();
    const double h = height();
    setScaleX(1);
    setScaleY(1);
    if (auto placeholder = childAt(0)) {
        placeholder->setWidth(w);
        placeholder->setHeight(h);
        placeholder->setVisible(false);
    }
    auto stage = this->stage();
    if (!stage) {
        return;
    }
    m_stage = stage;
    // The callbacks hold the area weakly: the area owns the timers and they own the callbacks, so
    // a strong pointer would keep the area alive for ever.
    std::weak_ptr<IOSScrollArea> weak = self<IOSScrollArea>();
    auto glideTick = [weak](Axis axis) {
        return [weak, axis] {
            if (auto area = weak.lock()) {
                area->momentumTick(axis);
            }
        };
    };
    _intervalX.emplace(stage->scheduler(), momentumPeriodMs, glideTick(Axis::X));
    _intervalY.emplace(stage->scheduler(), momentumPeriodMs, glideTick(Axis::Y));
    auto me = self<IOSScrollArea>();
    stage->listen(EventType::Press, me, &IOSScrollArea::mouseDownHandler);
    listen(EventType::RemovedFromStage, me, &IOSScrollArea::leaveStage);
}

void IOSScrollArea::leaveStage(Event&) {
    stopDrag();
    stopMomentum();
    if (auto stage = m_stage.lock()) {
        stage->unlisten(EventType::Press, this, &IOSScrollArea::mouseDownHandler);
    }
}

std::optional<ArgumentError> IOSScrollArea::setType(int type) {
    if (type < 1 || type > 3) {
        return ArgumentError{"Type must be 1, 2, or 1 | 2 (eg. 3)"};
    }
    _type = type;
    return std::nullopt;
}

std::optional<ArgumentError> IOSScrollArea::setItem(const std::string& name) {
    auto holder = parent();
    auto sibling = holder ? holder->childByName(name) : nullptr;
    if (!sibling) {
        return ArgumentError{name + " is not a valid display object."};
    }
    setItem(std::move(sibling));
    return std::nullopt;
}

void IOSScrollArea::setItem(std::shared_ptr<DisplayObject> item) {
    auto holder = parent();
    if (!item || !holder) {
        return;
    }
    _item = std::move(item);
    _zero = {_item->x(), _item->y()};

    auto mask = Shape::create();
    mask->setX(x());
    mask->setY(y());
    mask->graphics().beginFill(0x000000);
    mask->graphics().drawRect(0, 0, width(), height());
    mask->graphics().endFill();
    holder->addAt(mask, static_cast<std::size_t>(holder->indexOf(_item.get()) + 1));
    _item->setMask(mask);
    _mask = mask;

    auto me = self<IOSScrollArea>();
    auto placeBelow = [&](int flag, std::shared_ptr<IOSScrollThumb>& thumb, const char* name) {
        if (hasFlag(flag)) {
            // The thumb's constructor reads the content, so _item must be set by now. The area's
            // index is looked up for each insertion because the mask or the other thumb may have
            // shifted it.
            thumb = IOSScrollThumb::create(me, flag);
            thumb->setName(name);
            holder->addAt(thumb, static_cast<std::size_t>(holder->indexOf(this)));
        }
    };
    placeBelow(HORIZONTAL, _thumbH, "thumbH");
    placeBelow(VERTICAL, _thumbV, "thumbV");
}

IOSScrollArea::State IOSScrollArea::state() const {
    auto stage = m_stage.lock();
    if (stage && stage->hasListener(EventType::Release, this, &IOSScrollArea::mouseUpHandler)) {
        return State::Dragging;
    }
    const bool gliding = (_intervalX && _intervalX->running()) || (_intervalY && _intervalY->running());
    return gliding ? State::Gliding : State::Idle;
}

// A positive room also keeps the divisions in setItemX and setItemY away from zero.
bool IOSScrollArea::scrolls(Axis axis) const {
    return _item && hasFlag(axis == Axis::X ? HORIZONTAL : VERTICAL) && room(axis) > 0;
}

double IOSScrollArea::position(Axis axis) const {
    return axis == Axis::X ? itemX() : itemY();
}

void IOSScrollArea::setPosition(Axis axis, double p) {
    if (axis == Axis::X) {
        setItemX(p);
    } else {
        setItemY(p);
    }
}

double IOSScrollArea::contentLength(Axis axis) const {
    return axis == Axis::X ? _item->width() : _item->height();
}

double IOSScrollArea::windowLength(Axis axis) const {
    return axis == Axis::X ? width() : height();
}

double IOSScrollArea::zeroOf(Axis axis) const {
    return along(_zero, axis);
}

double IOSScrollArea::itemX() const {
    return _item->x();
}

double IOSScrollArea::itemY() const {
    return _item->y();
}

// The percentage is 0 at the start and 1 at the end: with a start of 0 and 400 of room, an x of
// -100 gives 0.25. Past the start it is negative, past the end above 1.
void IOSScrollArea::setItemX(double p) {
    _item->setX(p);
    if (_thumbH && scrolls(Axis::X)) {
        _thumbH->setPercent((zeroOf(Axis::X) - _item->x()) / (room(Axis::X) + END_PAD));
    }
}

void IOSScrollArea::setItemY(double p) {
    _item->setY(p);
    if (_thumbV && scrolls(Axis::Y)) {
        _thumbV->setPercent((zeroOf(Axis::Y) - _item->y()) / (room(Axis::Y) + END_PAD));
    }
}

// Content travels towards smaller coordinates: with start 50, length 900 and window 500, the end
// is 50 - 400 = -350. So 60 is past the start, -360 is past the end, and the two bounds themselves
// give 0.
int IOSScrollArea::stress(Axis axis) const {
    const double p = position(axis);
    if (p > zeroOf(axis)) {
        return START;
    }
    return p < endOf(axis) ? END : 0;
}

int IOSScrollArea::at(Axis axis) const {
    return position(axis) > middleOf(axis) ? START : END;
}

int IOSScrollArea::sign(double value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

Timer* IOSScrollArea::timerOf(Axis axis) {
    auto& timer = axis == Axis::X ? _intervalX : _intervalY;
    return timer ? &*timer : nullptr;
}

void IOSScrollArea::stopMomentum() {
    for (Axis axis : axes) {
        if (Timer* timer = timerOf(axis)) {
            timer->stop();
        }
    }
}

void IOSScrollArea::stopDrag() {
    unlisten(EventType::Tick, this, &IOSScrollArea::enterFrameHandler);
    if (auto stage = m_stage.lock()) {
        stage->unlisten(EventType::Release, this, &IOSScrollArea::mouseUpHandler);
    }
}

void IOSScrollArea::mouseDownHandler(PointerEvent& event) {
    stopMomentum();
    for (Axis axis : axes) {
        if (scrolls(axis) && stress(axis) == START) {
            // Straight to the start, not through the setter: the indicator stays as it is.
            if (axis == Axis::X) {
                _item->setX(zeroOf(axis));
            } else {
                _item->setY(zeroOf(axis));
            }
        }
    }
    _down.reset();
    _start.reset();
    _speed = {DEFAULT_SPEED, DEFAULT_SPEED};
    _signs = {std::nullopt, std::nullopt};
    auto stage = m_stage.lock();
    if (!_item || !stage || !onStage()) {
        return;
    }
    // The zero entry gives mouseUpHandler something to read if the release comes before the first
    // tick; a single change of 10 then averages with it to 5.
    _moves = {{0.0, 0.0}};
    const Point pointer{event.stageX(), event.stageY()};
    if (getBounds(nullptr).contains(pointer)) {
        _down = pointer;
        _start = Point{_item->x() - x() + _zero.x, _item->y() - y() + _zero.y};
    }
    if (!_down) {
        return;
    }
    auto me = self<IOSScrollArea>();
    listen(EventType::Tick, me, &IOSScrollArea::enterFrameHandler);
    stage->listen(EventType::Release, me, &IOSScrollArea::mouseUpHandler);
}

void IOSScrollArea::enterFrameHandler(Event&) {
    auto stage = m_stage.lock();
    if (!stage || !_down || !_start) {
        return;
    }
    std::array<double, 2> next{_item->x(), _item->y()};
    for (Axis axis : axes) {
        if (!scrolls(axis)) {
            continue;
        }
        double offset = along(stage->pointer(), axis) - along(*_down, axis);
        if (stress(axis) != 0) {
            const double p = position(axis);
            // Half of the overshoot left by the previous tick is taken off the pointer's travel.
            // In a drag begun at a start of 0, with the pointer held 40 further on, the content
            // goes to 40, 20, 30, 25 and closes in on about 26.7.
            offset -= at(axis) == START ? (p - zeroOf(axis)) * resistance : (p - endOf(axis)) * resistance;
        }
        next[key(axis)] = along(*_start, axis) + offset;
    }
    _moves.emplace_back(next[0] - _item->x(), next[1] - _item->y());
    if (scrolls(Axis::X)) {
        setItemX(next[0]);
    }
    if (scrolls(Axis::Y)) {
        setItemY(next[1]);
    }
}

void IOSScrollArea::mouseUpHandler(PointerEvent&) {
    stopDrag();
    const std::size_t n = _moves.size();
    const auto& last = _moves.back();
    const auto& before = n > 1 ? _moves[n - 2] : last;
    // Changes of 10 and 6 give a velocity of 8, halved to 4 when the content is past an end. A
    // mean below 3 in size counts as no throw.
    std::array<double, 2> v{(before.first + last.first) / 2, (before.second + last.second) / 2};
    for (Axis axis : axes) {
        double& velocity = v[key(axis)];
        if (!scrolls(axis) || std::abs(velocity) < releaseThreshold) {
            velocity = 0;
        }
        if (scrolls(axis) && stress(axis) != 0) {
            velocity /= 2;
        }
    }
    glide(v[0], v[1]);
}

// The signs keep the direction at release, since the velocity itself turns round during a spring
// back. A zero velocity still starts the timer, so content let go past an end is drawn back.
void IOSScrollArea::glide(double vx, double vy) {
    _signs = {sign(vx), sign(vy)};
    momentum(Axis::X, vx);
    momentum(Axis::Y, vy);
}

void IOSScrollArea::momentum(Axis axis, double velocity) {
    Timer* timer = timerOf(axis);
    if (!timer || !scrolls(axis)) {
        return;
    }
    m_velocity[key(axis)] = velocity;
    timer->start();
}

void IOSScrollArea::momentumTick(Axis axis) {
    if (!scrolls(axis)) {
        timerOf(axis)->stop();
        return;
    }
    double& v = m_velocity[key(axis)];
    const int sigma = _signs[key(axis)].value_or(0);
    const int s = stress(axis);
    const int a = at(axis);
    // Inside the range each tick takes 0.276 off, against the release direction: a velocity of 8
    // is used up on the 29th tick. Past an end the pull is 1.84 back towards the range, and an
    // outward speed over 20 is first divided by 1.84, so 30 becomes 16.3 and then 14.5.
    double d = MOMENTUM_DEFAULT * sigma;
    if (s == START) {
        d = MOMENTUM_HASTE;
        if (v > MOMENTUM_CHUNK) {
            v = v / MOMENTUM_HASTE;
        }
    } else if (s == END) {
        d = -MOMENTUM_HASTE;
        if (v < -MOMENTUM_CHUNK) {
            v = v / MOMENTUM_HASTE;
        }
    }
    if (d == 0) {
        v = 0;
    }
    v = v - d;
    setPosition(axis, position(axis) + v);

    const double p = position(axis);
    const double z = zeroOf(axis);
    const double e = endOf(axis) - END_PAD;
    // Here s and a date from before the move, p from after it. If the next step would cross the
    // bound, the content is put exactly on it: 3 past a start of 0 with velocity -1, the velocity
    // becomes -2.84 and the place 0.16, and one more step would pass 0.
    const bool backToStart = s == START && (sigma > 0 || (sigma == 0 && a == START)) && p + v < z;
    const bool backToEnd = s == END && (sigma < 0 || (sigma == 0 && a == END)) && p + v > e;
    if (backToStart || backToEnd) {
        setPosition(axis, a == START ? z : e);
        timerOf(axis)->stop();
        return;
    }
    const bool settled =
        (sigma > 0 && v <= stopThreshold) || (sigma < 0 && v >= -stopThreshold) || (v == 0 && d == 0);
    // Past an end a low velocity is only the turning point, so the timer must go on until the
    // spring back is done.
    if (s == 0 && settled) {
        timerOf(axis)->stop();
    }
}

} // namespace brisalm::scroll
