/*
 * Translates an Action into a callable that a timeline can run on a clip. makeFrameAction picks
 * the callable once, by the action's op; the clip, and its parent for the parent moves, are looked
 * at only when the callable runs. Moves to a target go through moveClip, on the clip itself or on
 * the parent that onParent finds.
 */
#include "runtime/anim/FrameActions.h"

#include "runtime/display/Clip.h"

namespace brisalm::anim {

namespace {

// A target that holds neither a frame number nor a label leaves the clip where it is.
void moveClip(Clip& clip, const ActionTarget& target, Playback playback) {
    if (const auto* frame = std::get_if<int>(&target)) {
        playback == Playback::Playing ? clip.gotoAndPlay(*frame) : clip.gotoAndStop(*frame);
    } else if (const auto* label = std::get_if<std::string>(&target)) {
        playback == Playback::Playing ? clip.gotoAndPlay(*label) : clip.gotoAndStop(*label);
    }
}

template <class Fn> void onParent(Clip& clip, Fn fn) {
    // The shared pointer keeps the parent alive until fn has returned, even if the move changes
    // the display tree.
    if (auto parent = std::dynamic_pointer_cast<Clip>(clip.parent())) {
        fn(*parent);
    }
}

} // namespace

TimelineAction makeFrameAction(const Action& action) {
    // Copied so that the callables own their target and can outlive the Action.
    ActionTarget target = action.target;
    switch (action.op) {
    case ActionOp::Stop:
        return [](Clip& clip) { clip.stop(); };
    case ActionOp::Play:
        return [](Clip& clip) { clip.play(); };
    case ActionOp::GotoAndStop:
        return [target](Clip& clip) { moveClip(clip, target, Playback::Stopped); };
    case ActionOp::GotoAndPlay:
        return [target](Clip& clip) { moveClip(clip, target, Playback::Playing); };
    case ActionOp::ParentGotoAndStop:
        return [target](Clip& clip) {
            // Capturing by reference is enough here, because onParent calls the inner function
            // before it returns.
            onParent(clip, [&](Clip& p) { moveClip(p, target, Playback::Stopped); });
        };
    case ActionOp::ParentGotoAndPlay:
        return [target](Clip& clip) {
            onParent(clip, [&](Clip& p) { moveClip(p, target, Playback::Playing); });
        };
    case ActionOp::ParentNextFrame:
        return [](Clip& clip) { onParent(clip, [](Clip& p) { p.nextFrame(); }); };
    case ActionOp::ParentPrevFrame:
        return [](Clip& clip) { onParent(clip, [](Clip& p) { p.prevFrame(); }); };
    }
    // Reached only for a value outside the enumerators; the caller still gets something it can
    // call.
    return [](Clip&) {};
}

} // namespace brisalm::anim
