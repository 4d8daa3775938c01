/*
 * Turns a clip's "actions" object, keyed by frame number, into lists of Action values and checks
 * them on the way. Control runs from readFrameActions through readFrame and readAction to
 * readTarget; the op decides whether a target is needed and what it is checked against. The first
 * failure goes to the shared ErrorSink and ends the whole read, so after a false result the clip
 * may hold part of the actions.
 */
#include "runtime/anim/ActionReader.h"

#include "runtime/anim/Limits.h"

namespace brisalm::anim {

namespace {

// Whose timeline a goto's target belongs to; None marks ops that take no target.
enum class TargetScope { None, OwnClip, Parent };

TargetScope scopeOf(ActionOp op) {
    switch (op) {
    case ActionOp::GotoAndStop:
    case ActionOp::GotoAndPlay:
        return TargetScope::OwnClip;
    case ActionOp::ParentGotoAndStop:
    case ActionOp::ParentGotoAndPlay:
        return TargetScope::Parent;
    // With no default label, a compiler can warn about an op added later without a scope.
    case ActionOp::Stop:
    case ActionOp::Play:
    case ActionOp::ParentNextFrame:
    case ActionOp::ParentPrevFrame:
        break;
    }
    return TargetScope::None;
}

static_assert(limits::maxFrames < 100'000, "frame keys are read as at most five digits");

// A frame key: a decimal number without sign or leading zeros, inside the clip.
std::optional<int> frameKey(std::string_view key, int frames) {
    // The length limit comes before the digits are added up, so the number stays at or below 99999
    // and cannot overflow. Refusing a leading zero also refuses frame 0 and gives a frame one
    // spelling: "7" is taken, "07" is not, so two different keys cannot fill the same frame's
    // list.
    if (key.empty() || key.size() > 5 || key[0] == '0') {
        return std::nullopt;
    }
    int frame = 0;
    for (char c : key) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        frame = frame * 10 + (c - '0');
    }
    return frame <= frames ? std::optional<int>(frame) : std::nullopt;
}

// Exactly one of "frame" and "label". Own-clip targets must exist in the clip; a parent's frames
// and labels are only known at run time.
bool readTarget(ObjectReader& fields, TargetScope scope, const ClipSymbol& clip, ActionTarget& out) {
    const Json* frame = fields.find("frame");
    const Json* label = fields.find("label");
    if (frame == nullptr && label == nullptr) {
        return fields.errors().fail(ParseErrorKind::MissingField, fields.pathOf("frame"),
                                    "a goto names a frame or a label");
    }
    if (frame != nullptr && label != nullptr) {
        return fields.errors().fail(ParseErrorKind::UnknownField, fields.pathOf("label"),
                                    "a goto names a frame or a label, not both");
    }
    int lastFrame = scope == TargetScope::OwnClip ? clip.frames : limits::maxFrames;
    if (frame != nullptr) {
        // emplace makes the target hold a number before the reader writes into it; the label
        // branch does the same with a string.
        return fields.integer("frame", 1, lastFrame, out.emplace<int>());
    }
    std::string& name = out.emplace<std::string>();
    if (!fields.name("label", name)) {
        return false;
    }
    if (scope == TargetScope::OwnClip && clip.labels.count(name) == 0) {
        return fields.errors().fail(ParseErrorKind::UnknownLabel, fields.pathOf("label"),
                                    "the clip has no label \"" + name + "\"");
    }
    return true;
}

bool readAction(ErrorSink& errors, const Json& value, const JsonPath& where, const ClipSymbol& clip,
                Action& out) {
    ObjectReader fields(errors, value, where);
    // The field names are checked before the op is known, so "frame" and "label" pass here for any
    // op, and ops without a target refuse them below.
    if (!fields.allowOnly({"op", "frame", "label"}) ||
        !fields.choice("op",
                       {{"stop", ActionOp::Stop},
                        {"play", ActionOp::Play},
                        {"gotoAndStop", ActionOp::GotoAndStop},
                        {"gotoAndPlay", ActionOp::GotoAndPlay},
                        {"parentGotoAndStop", ActionOp::ParentGotoAndStop},
                        {"parentGotoAndPlay", ActionOp::ParentGotoAndPlay},
                        {"parentNextFrame", ActionOp::ParentNextFrame},
                        {"parentPrevFrame", ActionOp::ParentPrevFrame}},
                       out.op, Presence::Required, ParseErrorKind::UnknownOp)) {
        return false;
    }
    TargetScope scope = scopeOf(out.op);
    if (scope != TargetScope::None) {
        return readTarget(fields, scope, clip, out.target);
    }
    if (fields.find("frame") != nullptr || fields.find("label") != nullptr) {
        return errors.fail(ParseErrorKind::UnknownField, where, "this op takes no frame or label");
    }
    return true;
}

bool readFrame(ErrorSink& errors, const Json& value, const JsonPath& where, const ClipSymbol& clip,
               std::vector<Action>& out) {
    if (!expectArray(errors, value, where, limits::maxActionsPerFrame)) {
        return false;
    }
    // Sized up front so that entry i of the array lands in slot i, which keeps the file's order;
    // an empty array gives an empty list.
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!readAction(errors, value[i], where.index(i), clip, out[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

bool readFrameActions(ObjectReader& fields, ClipSymbol& clip) {
    const Json* actions = fields.find("actions");
    if (actions == nullptr) {
        return true;
    }
    JsonPath at = fields.pathOf("actions");
    ErrorSink& errors = fields.errors();
    if (!expectObject(errors, *actions, at, static_cast<std::size_t>(clip.frames))) {
        return false;
    }
    for (const auto& [key, list] : actions->items()) {
        JsonPath where = at.key(key);
        auto frame = frameKey(key, clip.frames);
        if (!frame) {
            return errors.fail(ParseErrorKind::OutOfRange, where,
                               "action keys are frame numbers from 1 to " + std::to_string(clip.frames));
        }
        // The list being filled lives inside the same clip that is passed along for checking. This
        // works because the checks look at its frames and labels, not at its actions.
        if (!readFrame(errors, list, where, clip, clip.actions[*frame])) {
            return false;
        }
    }
    return true;
}

} // namespace brisalm::anim
