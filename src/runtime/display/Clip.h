// Clip: a container with a timeline of numbered frames (from 1).
//
// Entering frame f from another frame, in this order: each timeline child whose span does not
// hold f is dropped; each whose span holds f is kept (the same object; an animated placement's
// transform is updated); each missing one is made anew, at its own frame 1 and playing unless its
// timeline says stopped; then the actions of f run once. A move to the frame already shown
// creates nothing and runs no action: it only sets playing or stopped. `nextFrame` on the last
// frame and `prevFrame` on frame 1 stay and stop.
//
// When actions run: inside the move. `gotoAndStop` and the other moves return only after the
// entered frame's actions have run, and those of every clip that the move brought into being
// (deepest first, then in depth order, the moving clip's own last). Every child of the frame
// exists, and can be found by name, before any of these actions runs. An action whose clip has
// moved on again, or has been dropped, before its turn is skipped.
//
// Moves nest: a frame action that moves a clip runs inside the move that entered its frame. At
// most `maxNestedMoves` moves are under way at once; one more is not made (nothing changes, and
// one line on standard error names the clip and both frames), so frames that move to each other
// end instead of overflowing the stack, and the tick that started them goes on.
//
// A move holds a strong reference to the clip for its whole length, so a frame action that drops
// the clip (for example by moving the clip's parent to a frame without it) runs to its end on a
// live object, and so does the code that asked for the move.
#pragma once

#include "runtime/display/Container.h"
#include "runtime/display/Timeline.h"

#include <optional>

namespace brisalm {

enum class Playback { Stopped, Playing };

class Clip : public Container {
public:
    static std::shared_ptr<Clip> create(std::shared_ptr<const Timeline> timeline = nullptr);

    // Real content nests a few moves deep (a child's action moving its parent, whose action moves
    // another clip); only a loop of moves nests further. 64 lies far above the first, and at one
    // to two kilobytes of stack a move (under 100 KiB at the bound, sanitizers included) far below
    // the stack's limit.
    static constexpr int maxNestedMoves = 64;

    // Gives the clip its timeline; only before `start`.
    void setTimeline(std::shared_ptr<const Timeline> timeline);
    const Timeline& timeline() const { return *m_timeline; }

    // Brings the clip to its frame 1 (children made, actions run). Whoever makes a clip outside a
    // timeline (a loader, the host for the root) calls this once after placing it.
    void start();
    bool started() const { return m_frame > 0; }

    int currentFrame() const { return m_frame; }
    int totalFrames() const { return m_timeline->frames; }
    bool playing() const { return m_playback == Playback::Playing; }
    // The label of exactly the current frame, if it has one.
    std::optional<std::string> currentLabel() const;
    // The frame of `label`, or 0 when the timeline has no such label.
    int frameOfLabel(const std::string& label) const;

    void play();
    void stop();
    // Frame numbers are clamped to [1, totalFrames]; an unknown label changes nothing.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    // One frame tick: a playing clip steps to its next frame, wrapping from the last to frame 1.
    void advance();

protected:
    Clip();
    // Code of the clip's class that runs each time frame `frame` is entered, after the timeline's
    // own actions for that frame.
    void addFrameScript(int frame, std::function<void()> script);

private:
    struct PendingAction {
        std::shared_ptr<Clip> clip;
        unsigned serial;
        bool wasOnStage;
    };
    using PendingActions = std::vector<PendingAction>;
    struct TimelineChild {
        std::size_t placement;
        std::weak_ptr<DisplayObject> object;
    };

    void setPlayback(Playback playback);
    void moveTo(int frame, Playback playback);
    void refuseMove(int frame) const;
    void enterFrame(int frame, PendingActions& pending);
    void dropLeavingChildren(int frame);
    void makeArrivingChildren(int frame, PendingActions& pending);
    void applyMasks();
    void startSounds(int frame);
    void runFrameActions();
    std::size_t insertionIndex(int depth) const;
    std::shared_ptr<DisplayObject> childOf(const TimelineChild& entry) const;
    static void runPending(const PendingActions& pending);

    std::shared_ptr<const Timeline> m_timeline;
    std::map<int, std::vector<std::function<void()>>> m_scripts;
    std::vector<TimelineChild> m_timelineChildren;
    int m_frame = 0; // 0 until started
    Playback m_playback = Playback::Playing;
    unsigned m_serial = 0; // counts entries; a pending action belongs to one entry
};

} // namespace brisalm
