// Timeline: what a clip's frames hold, as the clip's class or an animation file gives it.
//
// A timeline is immutable once given to a clip and may be shared by every clip made from the same
// symbol. Placements make their objects through a factory so that every entry into a span brings
// a new object.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brisalm {

class Clip;
class DisplayObject;
namespace media {
class Sound;
}

// A placement's transform at one keyframe. Between two keyframes the transform is interpolated
// linearly; after the last keyframe the last one holds.
struct Keyframe {
    int frame = 1;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0; // degrees, clockwise
    double alpha = 1;
};

struct TimelinePlacement {
    std::function<std::shared_ptr<DisplayObject>()> make;
    std::string name;
    int depth = 0;
    int from = 1;
    int to = 1;
    bool visible = true;
    std::vector<Keyframe> keyframes; // at least one, sorted, inside [from, to]
    std::string mask;                // instance name of a sibling placement that masks this one
    bool holds(int frame) const { return frame >= from && frame <= to; }
};

using TimelineAction = std::function<void(Clip&)>;

struct Timeline {
    std::string symbol; // the symbol it was built from, to name its clips in messages; may be empty
    int frames = 1;
    bool stopped = false; // clips come into being resting at frame 1
    std::map<std::string, int> labels;
    std::vector<TimelinePlacement> placements;
    std::map<int, std::vector<TimelineAction>> actions;
    std::map<int, std::vector<std::shared_ptr<const media::Sound>>> sounds;
};

} // namespace brisalm
