/*
 * Collects one clip's timeline through chained calls and turns it into the JSON object of a clip
 * symbol. Placements, sounds, labels and actions are converted as they are given, so toJson() only
 * assembles them and can be called more than once. Values that are unset or at their defaults are
 * left out, so whatever reads the JSON must assume the same defaults.
 */
#include "tool/ClipBuilder.h"

#include <cassert>

namespace brisalm::content {

namespace {

// The frame is written even at its default. A key {frame 12, y 40, alpha 0} gives just those three
// fields.
Json keyJson(const Key& key) {
    const Key defaults;
    Json out = {{"frame", key.frame}};
    auto put = [&out](const char* field, double value, double fallback) {
        if (value != fallback) {
            out[field] = value;
        }
    };
    put("x", key.x, defaults.x);
    put("y", key.y, defaults.y);
    put("scaleX", key.scaleX, defaults.scaleX);
    put("scaleY", key.scaleY, defaults.scaleY);
    put("rotation", key.rotation, defaults.rotation);
    put("alpha", key.alpha, defaults.alpha);
    return out;
}

} // namespace

ClipBuilder::ClipBuilder(int frames) : m_frames(frames) {
    // Checked only in builds with assertions on.
    assert(frames >= 1);
}

ClipBuilder& ClipBuilder::className(std::string name) {
    m_className = std::move(name);
    return *this;
}

ClipBuilder& ClipBuilder::param(std::int64_t value) {
    // Both overloads fill the same member, so the last call decides the value and its type.
    m_param = value;
    return *this;
}

ClipBuilder& ClipBuilder::param(std::string value) {
    m_param = std::move(value);
    return *this;
}

ClipBuilder& ClipBuilder::stopAt(int frame) {
    // JSON object keys are strings, hence the conversion: stopAt(5) stores "5" with a list of one
    // stop action. Repeating a frame changes nothing.
    m_actions[std::to_string(frame)] = Json::array({{{"op", "stop"}}});
    return *this;
}

ClipBuilder& ClipBuilder::stopped() {
    m_stopped = true;
    return *this;
}

ClipBuilder& ClipBuilder::label(std::string name, int frame) {
    // A name given twice keeps the later frame.
    m_labels[std::move(name)] = frame;
    return *this;
}

ClipBuilder& ClipBuilder::sound(int frame, std::string soundSymbol) {
    m_sounds.push_back({{"frame", frame}, {"sound", std::move(soundSymbol)}});
    return *this;
}

ClipBuilder& ClipBuilder::place(Placement placement) {
    Json out = {{"symbol", std::move(placement.symbol)}};
    if (!placement.name.empty()) {
        out["name"] = std::move(placement.name);
    }
    out["depth"] = placement.depth;
    out["from"] = placement.span.from;
    out["to"] = placement.span.to;
    // x and y count only here; with keys given, they are ignored. A span from 2 with x 12 gets one
    // key at frame 2 with x 12.
    if (placement.keys.empty()) {
        placement.keys.push_back({.frame = placement.span.from, .x = placement.x, .y = placement.y});
    }
    Json keys = Json::array();
    for (const Key& key : placement.keys) {
        keys.push_back(keyJson(key));
    }
    out["keys"] = std::move(keys);
    if (!placement.mask.empty()) {
        out["mask"] = std::move(placement.mask);
    }
    m_placements.push_back(std::move(out));
    return *this;
}

ClipBuilder& ClipBuilder::place(std::string symbol, int depth, Span span, double x, double y) {
    return place({.symbol = std::move(symbol), .depth = depth, .span = span, .x = x, .y = y});
}

Json ClipBuilder::toJson() const {
    Json out = {{"kind", "clip"}};
    if (m_className) {
        out["class"] = *m_className;
    }
    // Tests whether a parameter was set, not its value, so 0 or an empty string is still written.
    if (m_param) {
        out["param"] = *m_param;
    }
    out["frames"] = m_frames;
    if (m_stopped) {
        out["stopped"] = true;
    }
    if (!m_labels.empty()) {
        out["labels"] = m_labels;
    }
    if (!m_placements.empty()) {
        out["placements"] = m_placements;
    }
    if (!m_sounds.empty()) {
        out["sounds"] = m_sounds;
    }
    if (!m_actions.empty()) {
        out["actions"] = m_actions;
    }
    return out;
}

} // namespace brisalm::content
