// ClipBuilder: one clip symbol's timeline (frames, labels, placements, frame sounds), its class
// name and family parameter.
//
// Placements are listed in the order given; the format orders them on screen by depth. The app's
// clips get their behaviour from the classes they name; plain artwork may carry a stop action.
#pragma once

#include "tool/Json.h"
#include "tool/ScreenMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brisalm::content {

// A placement's transform at one of its frames; fields left at their defaults are not written.
struct Key {
    int frame = 1;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double alpha = 1;
};

struct Placement {
    std::string symbol;
    // `{}` on the members that designated initializers often leave out keeps -Wextra quiet.
    std::string name{}; // instance name; empty for artwork nothing looks up
    int depth = 0;
    Span span{1, 1};
    std::vector<Key> keys{}; // empty: one key at the span's first frame at (x, y)
    double x = 0;
    double y = 0;
    std::string mask{}; // instance name of the placement whose filled area clips this one
};

class ClipBuilder {
public:
    explicit ClipBuilder(int frames);

    ClipBuilder& className(std::string name);
    ClipBuilder& param(std::int64_t value);
    ClipBuilder& param(std::string value);
    // Instances come into being resting at frame 1.
    ClipBuilder& stopped();
    ClipBuilder& label(std::string name, int frame);
    ClipBuilder& sound(int frame, std::string soundSymbol);
    // The clip stops when it reaches `frame`.
    ClipBuilder& stopAt(int frame);
    ClipBuilder& place(Placement placement);
    // Artwork at (x, y) over `span`, with no instance name.
    ClipBuilder& place(std::string symbol, int depth, Span span, double x = 0, double y = 0);

    Json toJson() const;

private:
    int m_frames;
    std::optional<std::string> m_className;
    std::optional<Json> m_param;
    Json m_actions = Json::object();
    bool m_stopped = false;
    Json m_labels = Json::object();
    Json m_sounds = Json::array();
    Json m_placements = Json::array();
};

} // namespace brisalm::content
