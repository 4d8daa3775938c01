// Frame-tick and timeline costs of the runtime core.
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/stage/Stage.h"

#include <benchmark/benchmark.h>

namespace brisalm {
namespace {

std::shared_ptr<DisplayObject> makeBox() {
    auto shape = Shape::create();
    shape->graphics().beginFill(0x3366cc);
    shape->graphics().drawRect(0, 0, 20, 20);
    return shape;
}

TimelinePlacement placementOf(std::function<std::shared_ptr<DisplayObject>()> make, int depth, int from,
                              int to) {
    TimelinePlacement p;
    p.make = std::move(make);
    p.depth = depth;
    p.from = from;
    p.to = to;
    p.keyframes = {Keyframe{from}};
    return p;
}

// A playing clip of 10 frames with one tweened box and 8 static boxes: 10 objects with itself.
std::shared_ptr<const Timeline> playingClipTimeline() {
    auto t = std::make_shared<Timeline>();
    t->frames = 10;
    auto tweened = placementOf(makeBox, 0, 1, 10);
    tweened.keyframes = {{1, 0, 0, 1, 1, 0, 1}, {10, 100, 0, 1, 1, 90, 0.5}};
    t->placements.push_back(tweened);
    for (int i = 1; i <= 8; ++i) {
        t->placements.push_back(placementOf(makeBox, i, 1, 10));
    }
    return t;
}

// 500 display objects, of which 50 clips play: the busiest screen the app has, and then some.
// The argument is the size of the whole tree: beyond 500, static groups of 100 boxes each sit
// between the clips, so that a tick whose cost grows with the tree shows it.
void BM_TickOfBusyScene(benchmark::State& state) {
    Scheduler scheduler;
    auto stage = Stage::create(scheduler);
    auto timeline = playingClipTimeline();
    auto groups = (state.range(0) - 500) / 100;
    for (int i = 0; i < 50; ++i) {
        auto clip = Clip::create(timeline);
        stage->add(clip);
        clip->start();
        if (i < groups) {
            auto group = Container::create();
            for (int k = 0; k < 99; ++k) {
                group->add(makeBox());
            }
            stage->add(group);
        }
    }
    for (auto _ : state) {
        stage->tick();
    }
}
BENCHMARK(BM_TickOfBusyScene)->ArgName("objects")->Arg(500)->Arg(5000);

// A goto between two frames that share nothing: 50 children dropped, 50 made.
void BM_GotoDropsAndMakes50(benchmark::State& state) {
    Scheduler scheduler;
    auto stage = Stage::create(scheduler);
    auto t = std::make_shared<Timeline>();
    t->frames = 2;
    for (int i = 0; i < 50; ++i) {
        t->placements.push_back(placementOf(makeBox, i, 1, 1));
        t->placements.push_back(placementOf(makeBox, 100 + i, 2, 2));
    }
    auto clip = Clip::create(t);
    stage->add(clip);
    clip->start();
    int frame = 1;
    for (auto _ : state) {
        frame = 3 - frame;
        clip->gotoAndStop(frame);
    }
}
BENCHMARK(BM_GotoDropsAndMakes50);

} // namespace
} // namespace brisalm
