// Small builders for display trees and timelines in tests.
#pragma once

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"

#include <functional>
#include <memory>
#include <string>

namespace brisalm::test {

inline std::shared_ptr<Shape> rectShape(double x, double y, double w, double h,
                                        std::uint32_t rgb = 0xff0000) {
    auto shape = Shape::create();
    shape->graphics().beginFill(rgb);
    shape->graphics().drawRect(x, y, w, h);
    return shape;
}

// Places one child on frames `from` to `to` with a single keyframe. The frame number in `key` is
// overwritten with `from`, so callers set just its other values.
inline TimelinePlacement placement(std::function<std::shared_ptr<DisplayObject>()> make, std::string name,
                                   int depth, int from, int to, Keyframe key = {}) {
    TimelinePlacement p;
    p.make = std::move(make);
    p.name = std::move(name);
    p.depth = depth;
    p.from = from;
    p.to = to;
    key.frame = from;
    p.keyframes = {key};
    return p;
}

// The maker builds a new shape on each call, so placements do not share one.
inline std::function<std::shared_ptr<DisplayObject>()> makesRect(double w = 10, double h = 10) {
    return [w, h] { return rectShape(0, 0, w, h); };
}

// Clips from one maker are separate objects but share the timeline.
inline std::function<std::shared_ptr<DisplayObject>()> makesClip(std::shared_ptr<const Timeline> timeline) {
    return [timeline] { return Clip::create(timeline); };
}

// The result is not const, so a test can add placements before it passes the timeline to
// makesClip.
inline std::shared_ptr<Timeline> timeline(int frames) {
    auto t = std::make_shared<Timeline>();
    t->frames = frames;
    return t;
}

} // namespace brisalm::test
