/*
 * Moves a clip along its timeline in two phases. enterFrame first brings the children, masks and
 * sounds of the new frame into place and queues the actions of each clip it entered; runPending
 * then runs that queue, so actions find the frame complete. Each entry raises m_serial, and a
 * queued or running action list stops once the serial it was made for is out of date.
 */
#include "runtime/display/Clip.h"

#include "runtime/media/Mixer.h"
#include "runtime/stage/Stage.h"

#include <algorithm>
#include <iostream>

namespace brisalm {

namespace {

// Needs the keys in ascending frame order. Before the first key the first one holds, from the last
// key on the last one. Between keys at frame 1 with x 0 and frame 11 with x 100, frame 6 gives t =
// 5 / 10 and x 50.
Keyframe transformAt(const std::vector<Keyframe>& keys, int frame) {
    if (keys.empty()) {
        return Keyframe{};
    }
    auto next =
        std::find_if(keys.begin(), keys.end(), [frame](const Keyframe& k) { return k.frame > frame; });
    if (next == keys.begin()) {
        return keys.front();
    }
    if (next == keys.end()) {
        return keys.back();
    }
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // The divisor is at least 1, because a.frame <= frame < b.frame.
    double t = double(frame - a.frame) / double(b.frame - a.frame);
    auto mix = [t](double u, double v) { return u + (v - u) * t; };
    return {frame,
            mix(a.x, b.x),
            mix(a.y, b.y),
            mix(a.scaleX, b.scaleX),
            mix(a.scaleY, b.scaleY),
            mix(a.rotation, b.rotation),
            mix(a.alpha, b.alpha)};
}

void applyTransform(DisplayObject& object, const Keyframe& k) {
    object.setX(k.x);
    object.setY(k.y);
    object.setScaleX(k.scaleX);
    object.setScaleY(k.scaleY);
    object.setRotation(k.rotation);
    object.setAlpha(k.alpha);
}

// Stands in for a missing timeline, so m_timeline is never null and its users need no check.
std::shared_ptr<const Timeline> emptyTimeline() {
    static const auto empty = std::make_shared<const Timeline>();
    return empty;
}

// The moves under way on this thread's stack.
thread_local int movesUnderWay = 0;

// Counts a move for as long as its scope lasts, also when an action leaves it by an exception.
class MoveUnderWay {
public:
    MoveUnderWay() { ++movesUnderWay; }
    ~MoveUnderWay() { --movesUnderWay; }
    MoveUnderWay(const MoveUnderWay&) = delete;
    MoveUnderWay& operator=(const MoveUnderWay&) = delete;
};

} // namespace

Clip::Clip() : Container(NodeKind::Clip), m_timeline(emptyTimeline()) {}

std::shared_ptr<Clip> Clip::create(std::shared_ptr<const Timeline> timeline) {
    auto clip = std::shared_ptr<Clip>(new Clip());
    if (timeline) {
        clip->setTimeline(std::move(timeline));
    }
    return clip;
}

void Clip::setTimeline(std::shared_ptr<const Timeline> timeline) {
    m_timeline = timeline ? std::move(timeline) : emptyTimeline();
    setPlayback(m_timeline->stopped ? Playback::Stopped : Playback::Playing);
}

void Clip::addFrameScript(int frame, std::function<void()> script) {
    m_scripts[frame].push_back(std::move(script));
}

void Clip::start() {
    if (started()) {
        return;
    }
    auto keep = self<Clip>();
    PendingActions pending;
    enterFrame(1, pending);
    runPending(pending);
}

std::optional<std::string> Clip::currentLabel() const {
    for (const auto& [label, frame] : m_timeline->labels) {
        if (frame == m_frame) {
            return label;
        }
    }
    return std::nullopt;
}

int Clip::frameOfLabel(const std::string& label) const {
    auto it = m_timeline->labels.find(label);
    // Frames count from 1, so 0 is free to mean "no such label"; the label overloads below test
    // for it.
    return it == m_timeline->labels.end() ? 0 : it->second;
}

void Clip::play() {
    setPlayback(Playback::Playing);
}
void Clip::stop() {
    setPlayback(Playback::Stopped);
}

void Clip::setPlayback(Playback playback) {
    if (playback != m_playback) {
        m_playback = playback;
        noteTreeChange();
    }
}
void Clip::gotoAndStop(int frame) {
    moveTo(frame, Playback::Stopped);
}
void Clip::gotoAndPlay(int frame) {
    moveTo(frame, Playback::Playing);
}

void Clip::gotoAndStop(const std::string& label) {
    if (int frame = frameOfLabel(label)) {
        moveTo(frame, Playback::Stopped);
    }
}

void Clip::gotoAndPlay(const std::string& label) {
    if (int frame = frameOfLabel(label)) {
        moveTo(frame, Playback::Playing);
    }
}

void Clip::nextFrame() {
    moveTo(std::min(m_frame + 1, totalFrames()), Playback::Stopped);
}
void Clip::prevFrame() {
    moveTo(std::max(m_frame - 1, 1), Playback::Stopped);
}

void Clip::advance() {
    if (!playing() || totalFrames() <= 1) {
        return;
    }
    moveTo(m_frame == totalFrames() ? 1 : m_frame + 1, Playback::Playing);
}

void Clip::moveTo(int frame, Playback playback) {
    // Frame 99 of a 10-frame timeline becomes 10. std::clamp requires totalFrames() to be at least
    // 1.
    frame = std::clamp(frame, 1, totalFrames());
    // The count spans all clips on this thread, so two clips that keep moving each other reach the
    // bound too. The test comes before setPlayback so that a refused move changes nothing.
    if (movesUnderWay >= maxNestedMoves) {
        refuseMove(frame);
        return;
    }
    MoveUnderWay underWay;
    auto keep = self<Clip>();
    // Set before the actions run, so that a stop() or play() in one of them has the last word.
    setPlayback(playback);
    if (frame == m_frame) {
        return;
    }
    PendingActions pending;
    enterFrame(frame, pending);
    runPending(pending);
}

void Clip::refuseMove(int frame) const {
    std::string clip = !name().empty()               ? "clip \"" + name() + "\""
                       : !m_timeline->symbol.empty() ? "a clip of symbol \"" + m_timeline->symbol + "\""
                                                     : "an unnamed clip";
    std::cerr << "brisalm: " << clip << " not moved from frame " << m_frame << " to frame " << frame
              << ": moves nested more than " << maxNestedMoves << " deep\n";
}

void Clip::enterFrame(int frame, PendingActions& pending) {
    m_frame = frame;
    ++m_serial;
    dropLeavingChildren(frame);
    makeArrivingChildren(frame, pending);
    applyMasks();
    startSounds(frame);
    // Queued after the children made above have queued theirs, which puts this clip's own actions
    // last.
    pending.push_back({self<Clip>(), m_serial, onStage()});
}

// Null when the object is gone or code has moved it to another parent. dropLeavingChildren then
// forgets the entry, and a placement that still holds the frame gets a new object.
std::shared_ptr<DisplayObject> Clip::childOf(const TimelineChild& entry) const {
    auto object = entry.object.lock();
    return object && object->parentNode() == this ? object : nullptr;
}

void Clip::dropLeavingChildren(int frame) {
    std::vector<std::shared_ptr<DisplayObject>> leaving;
    std::erase_if(m_timelineChildren, [&](const TimelineChild& entry) {
        auto object = childOf(entry);
        if (!object) {
            return true;
        }
        const auto& placement = m_timeline->placements[entry.placement];
        if (placement.holds(frame)) {
            // With a single keyframe the transform is set only at creation, so a position that
            // code gives the child later survives frame changes.
            if (placement.keyframes.size() > 1) {
                applyTransform(*object, transformAt(placement.keyframes, frame));
            }
            return false;
        }
        leaving.push_back(object);
        return true;
    });
    // Removed only after the scan, because remove() can run RemovedFromStage handlers, and these
    // may reach this clip while erase_if is still rearranging its list.
    for (const auto& object : leaving) {
        if (object->kind() == NodeKind::Clip) {
            ++static_cast<Clip&>(*object).m_serial; // its pending actions, if any, no longer run
        }
        remove(object);
    }
}

void Clip::makeArrivingChildren(int frame, PendingActions& pending) {
    const auto& placements = m_timeline->placements;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const auto& placement = placements[i];
        bool present = std::any_of(m_timelineChildren.begin(), m_timelineChildren.end(),
                                   [i](const TimelineChild& c) { return c.placement == i; });
        if (!placement.holds(frame) || present || !placement.make) {
            continue;
        }
        auto object = placement.make();
        if (!object) {
            continue;
        }
        // Name, visibility and transform are set before addAt, so AddedToStage handlers already
        // see them.
        object->setName(placement.name);
        object->setVisible(placement.visible);
        applyTransform(*object, transformAt(placement.keyframes, frame));
        addAt(object, insertionIndex(placement.depth));
        m_timelineChildren.push_back({i, object});
        if (object->kind() == NodeKind::Clip && !static_cast<Clip&>(*object).started()) {
            // Shares the caller's queue, so the child's frame 1 actions wait until the whole frame
            // is built. The call recurses, which queues the deepest clips first.
            static_cast<Clip&>(*object).enterFrame(1, pending);
        }
    }
}

// Before the first timeline child that lies deeper; code-added children keep their places.
std::size_t Clip::insertionIndex(int depth) const {
    // With a depth 1 child at index 0, a code-added one at 1 and a depth 5 child at 2, a new depth
    // 3 child goes to index 2. With nothing deeper it goes to the end, in front of code-added
    // children as well.
    std::size_t index = numChildren();
    for (const auto& entry : m_timelineChildren) {
        if (m_timeline->placements[entry.placement].depth > depth) {
            long at = indexOf(entry.object.lock().get());
            if (at >= 0) {
                index = std::min(index, static_cast<std::size_t>(at));
            }
        }
    }
    return index;
}

// Runs once all arrivals are in, since a mask may be made after the object it masks. When no child
// has the mask's name, the object's mask is cleared.
void Clip::applyMasks() {
    for (const auto& entry : m_timelineChildren) {
        const auto& placement = m_timeline->placements[entry.placement];
        auto object = childOf(entry);
        if (placement.mask.empty() || !object) {
            continue;
        }
        auto mask = childByName(placement.mask);
        // setMask notes a drawn change even for the same mask, so an unchanged one is left alone.
        if (object->mask() != mask) {
            object->setMask(mask);
        }
    }
}

void Clip::startSounds(int frame) {
    auto it = m_timeline->sounds.find(frame);
    if (it == m_timeline->sounds.end()) {
        return;
    }
    // Off the stage there is no mixer to reach, and the frame's sounds are skipped.
    if (auto stage = this->stage()) {
        for (const auto& sound : it->second) {
            stage->mixer().play(sound);
        }
    }
}

void Clip::runFrameActions() {
    const int frame = m_frame;
    // A move to another frame raises m_serial and ends both loops below; a move to the frame
    // already shown does not, and the remaining actions still run.
    const unsigned serial = m_serial;
    if (auto it = m_timeline->actions.find(frame); it != m_timeline->actions.end()) {
        for (const auto& action : it->second) {
            action(*this);
            if (m_serial != serial) {
                return; // the action moved this clip on
            }
        }
    }
    if (auto it = m_scripts.find(frame); it != m_scripts.end()) {
        // Copied because a script may add another for this same frame, which could reallocate the
        // vector during the loop. The added one first runs at the next entry.
        auto scripts = it->second;
        for (const auto& script : scripts) {
            script();
            if (m_serial != serial) {
                return;
            }
        }
    }
}

// If a child's frame 1 action moves the parent to frame 2, the parent's serial goes from 1 to 2.
// Frame 2's actions run inside that nested move, and the parent's queued entry with serial 1 is
// then skipped.
void Clip::runPending(const PendingActions& pending) {
    for (const auto& [clip, serial, wasOnStage] : pending) {
        // Skipped when the clip has moved on since, or has been taken off the stage.
        if (clip->m_serial == serial && (!wasOnStage || clip->onStage())) {
            clip->runFrameActions();
        }
    }
}

} // namespace brisalm
