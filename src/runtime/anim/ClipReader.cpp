/*
 * Turns the JSON object of a clip symbol into a ClipSymbol, checking values as they are read.
 * readClip drives the helpers in a fixed order: the frame count comes first because labels,
 * placements and sounds are bounded by clip.frames. A helper whose section is absent leaves the
 * clip's default and succeeds; one that meets a bad value records it in the shared ErrorSink and
 * returns false, which ends the chain. Depth clashes and mask names are checked once the whole
 * placement list is in.
 */
#include "runtime/anim/ClipReader.h"

#include "runtime/anim/ActionReader.h"
#include "runtime/anim/Limits.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

namespace brisalm::anim {

namespace {

constexpr double maxMagnitude = limits::maxMagnitude;

// The number of labels is capped at the frame count, since a frame carries at most one: a clip of
// 3 frames cannot have 4 labels.
bool readLabels(ObjectReader& fields, ClipSymbol& clip) {
    const Json* labels = fields.find("labels");
    if (labels == nullptr) {
        return true;
    }
    JsonPath at = fields.pathOf("labels");
    ErrorSink& errors = fields.errors();
    if (!expectObject(errors, *labels, at, static_cast<std::size_t>(clip.frames))) {
        return false;
    }
    std::set<int> labelled;
    for (const auto& [label, frame] : labels->items()) {
        JsonPath where = at.key(label);
        int number = 0;
        if (label.empty()) {
            return errors.fail(ParseErrorKind::OutOfRange, where, "labels are not empty");
        }
        if (!readInt(errors, frame, where, 1, clip.frames, number)) {
            return false;
        }
        if (!labelled.insert(number).second) {
            return errors.fail(ParseErrorKind::Duplicate, where,
                               "frame " + std::to_string(number) + " already has a label");
        }
        clip.labels.emplace(label, number);
    }
    return true;
}

// `earliest` is the frame after the previous keyframe's, or the placement's first frame.
bool readKeyframe(ErrorSink& errors, const Json& value, const JsonPath& where, int earliest, int latest,
                  Keyframe& out) {
    ObjectReader fields(errors, value, where);
    if (!fields.allowOnly({"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha"}) ||
        !fields.integer("frame", 1, limits::maxFrames, out.frame, Presence::Required)) {
        return false;
    }
    // With the previous keyframe at 5, earliest is 6, so another key at 5 or one at 4 fails here.
    // The range in the read above is only the format's wide bound.
    if (out.frame < earliest || out.frame > latest) {
        return errors.fail(ParseErrorKind::OutOfRange, fields.pathOf("frame"),
                           "keyframes lie in increasing order inside the placement's frames");
    }
    return fields.number("x", -maxMagnitude, maxMagnitude, out.x) &&
           fields.number("y", -maxMagnitude, maxMagnitude, out.y) &&
           fields.number("scaleX", -maxMagnitude, maxMagnitude, out.scaleX) &&
           fields.number("scaleY", -maxMagnitude, maxMagnitude, out.scaleY) &&
           fields.number("rotation", -maxMagnitude, maxMagnitude, out.rotation) &&
           fields.number("alpha", 0, 1, out.alpha);
}

// Absent keys mean one keyframe at the placement's first frame with the identity transform.
bool readKeyframes(ObjectReader& fields, Placement& placement) {
    const Json* keys = fields.find("keys");
    if (keys == nullptr) {
        placement.keyframes.push_back(Keyframe{placement.from});
        return true;
    }
    JsonPath at = fields.pathOf("keys");
    // readPlacement has already made sure that from <= to, so the count is at least 1 and the cast
    // cannot wrap. Frames 3 to 7 leave room for 5 keyframes, one a frame.
    auto span = static_cast<std::size_t>(placement.to - placement.from + 1);
    if (!expectArray(fields.errors(), *keys, at, span)) {
        return false;
    }
    if (keys->empty()) {
        return fields.errors().fail(ParseErrorKind::OutOfRange, at, "a placement has at least one keyframe");
    }
    // Sized before the loop, so entry i - 1 is already filled when entry i takes its lower bound
    // from it.
    placement.keyframes.resize(keys->size());
    for (std::size_t i = 0; i < keys->size(); ++i) {
        int earliest = i == 0 ? placement.from : placement.keyframes[i - 1].frame + 1;
        if (!readKeyframe(fields.errors(), (*keys)[i], at.index(i), earliest, placement.to,
                          placement.keyframes[i])) {
            return false;
        }
    }
    return true;
}

bool readPlacement(ErrorSink& errors, const Json& value, const JsonPath& where, int frames, Placement& out) {
    ObjectReader fields(errors, value, where);
    if (!fields.allowOnly({"symbol", "name", "depth", "from", "to", "visible", "mask", "keys"}) ||
        !fields.name("symbol", out.symbol, Presence::Required) ||
        !fields.text("name", limits::maxNameBytes, out.name) ||
        !fields.integer("depth", -limits::maxPlacementDepth, limits::maxPlacementDepth, out.depth) ||
        !fields.integer("from", 1, frames, out.from)) {
        return false;
    }
    // Set before the read so that a placement without "to" lasts until the clip's final frame.
    // "from" must be known by now, being the lower bound of "to": from 5 with to 3 is refused.
    // Keyframes come last because they need both ends.
    out.to = frames;
    return fields.integer("to", out.from, frames, out.to) && fields.boolean("visible", out.visible) &&
           fields.name("mask", out.mask) && readKeyframes(fields, out);
}

// Two placements on one depth may not live at the same frame.
bool checkDepths(ErrorSink& errors, const std::vector<Placement>& placements, const JsonPath& where) {
    // Indices are sorted instead of the placements, so the list keeps the file's order and an
    // error can name positions in it.
    std::vector<std::size_t> order(placements.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Placement& pa = placements[a];
        const Placement& pb = placements[b];
        return pa.depth != pb.depth ? pa.depth < pb.depth : pa.from < pb.from;
    });
    // After the sort it is enough to compare neighbours: if a later span on the same depth reaches
    // back into an earlier one, the span right after the earlier one starts no later and overlaps
    // it too. Both ends are inclusive, so 1 to 5 and 5 to 9 clash at frame 5, while 1 to 5 and 6
    // to 9 do not.
    for (std::size_t k = 1; k < order.size(); ++k) {
        const Placement& before = placements[order[k - 1]];
        const Placement& after = placements[order[k]];
        if (before.depth == after.depth && after.from <= before.to) {
            return errors.fail(ParseErrorKind::Duplicate, where.index(order[k]),
                               "depth " + std::to_string(after.depth) + " is taken at frame " +
                                   std::to_string(after.from) + " by placement " +
                                   std::to_string(order[k - 1]));
        }
    }
    return true;
}

// The names are gathered before the first mask is checked, so a mask may refer to a placement
// further down the list. The set holds views into the placements' own strings and is valid only
// while the vector stays unchanged.
bool checkMasks(ErrorSink& errors, const std::vector<Placement>& placements, const JsonPath& where) {
    std::set<std::string_view> names;
    for (const auto& placement : placements) {
        names.insert(placement.name);
    }
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const auto& mask = placements[i].mask;
        if (mask && (*mask == placements[i].name || names.count(*mask) == 0)) {
            return errors.fail(ParseErrorKind::UnknownLabel, where.index(i).key("mask"),
                               "\"" + *mask + "\" names no other placement of this clip");
        }
    }
    return true;
}

bool readPlacements(ObjectReader& fields, ClipSymbol& clip) {
    const Json* placements = fields.find("placements");
    if (placements == nullptr) {
        return true;
    }
    JsonPath at = fields.pathOf("placements");
    ErrorSink& errors = fields.errors();
    if (!expectArray(errors, *placements, at, limits::maxPlacements)) {
        return false;
    }
    clip.placements.resize(placements->size());
    for (std::size_t i = 0; i < placements->size(); ++i) {
        if (!readPlacement(errors, (*placements)[i], at.index(i), clip.frames, clip.placements[i])) {
            return false;
        }
    }
    return checkDepths(errors, clip.placements, at) && checkMasks(errors, clip.placements, at);
}

// Entries need not be sorted or distinct by frame, unlike keyframes, so several may name the same
// frame.
bool readFrameSound(ErrorSink& errors, const Json& value, const JsonPath& where, int frames,
                    FrameSound& out) {
    ObjectReader fields(errors, value, where);
    return fields.allowOnly({"frame", "sound"}) &&
           fields.integer("frame", 1, frames, out.frame, Presence::Required) &&
           fields.name("sound", out.sound, Presence::Required);
}

bool readFrameSounds(ObjectReader& fields, ClipSymbol& clip) {
    const Json* sounds = fields.find("sounds");
    if (sounds == nullptr) {
        return true;
    }
    JsonPath at = fields.pathOf("sounds");
    if (!expectArray(fields.errors(), *sounds, at, limits::maxFrameSounds)) {
        return false;
    }
    clip.sounds.resize(sounds->size());
    for (std::size_t i = 0; i < sounds->size(); ++i) {
        if (!readFrameSound(fields.errors(), (*sounds)[i], at.index(i), clip.frames, clip.sounds[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

bool readClip(ObjectReader& fields, ClipSymbol& out) {
    // kind, class and param are not read here but are listed, because allowOnly would otherwise
    // refuse a clip that carries them.
    return fields.allowOnly({"kind", "class", "param", "frames", "stopped", "labels", "placements", "actions",
                             "sounds"}) &&
           fields.integer("frames", 1, limits::maxFrames, out.frames) &&
           fields.boolean("stopped", out.stopped) && readLabels(fields, out) && readPlacements(fields, out) &&
           readFrameActions(fields, out) && readFrameSounds(fields, out);
}

} // namespace brisalm::anim
