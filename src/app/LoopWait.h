// LoopWait: how long the window's loop may sleep in the window system before it must run again.
//
// The loop runs for input, for the scheduler's next work (timers, posted tasks, and frame ticks
// only while a tick would do something: see Stage::nextWork), and every few milliseconds while the
// network has transfers or reports under way, since libcurl is moved on from the loop and not
// from a thread of its own. With none of these it waits for input alone (but for the renewal of
// a screen-saver hold, below), and an idle window does not wake. The ticks that fell due during
// such a sleep are passed over when the loop wakes (passIdleTicks), keeping their phase: a clip
// that the waking input starts first steps when it would have stepped had the loop ticked all
// along.
#pragma once

#include "runtime/stage/Stage.h"

namespace brisalm::app {

// What loopWaitMs returns when only input can give the loop work.
constexpr int untilInput = -1;

// While the window holds the screen saver off, SDL renews the hold as it takes in the window's
// events, every 30 s at most (it resets the X server's saver and tells the desktop's saver
// service of activity, for savers that honour no lasting hold): the loop wakes for that too.
enum class SaverHold { Free, Held };
constexpr int saverRenewalMs = 15000;

// Milliseconds to wait for input, rounded up so that the loop never wakes early and spins; 0
// when work is due now, untilInput when nothing is due.
int loopWaitMs(Stage& stage, SaverHold saver = SaverHold::Free);

// Passes over the frame ticks that came due while the loop slept with ticks that had nothing to
// do; called on waking, before anything runs.
void passIdleTicks(Stage& stage);

} // namespace brisalm::app
