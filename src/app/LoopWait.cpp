#include "app/LoopWait.h"

#include "runtime/net/NetLoop.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace brisalm::app {

namespace {

// While transfers are under way the loop wakes this often to move them on.
constexpr int networkTurnMs = 4;

int atMost(int ms, int bound) {
    return ms == untilInput ? bound : std::min(ms, bound);
}

} // namespace

int loopWaitMs(Stage& stage, SaverHold saver) {
    int ms = untilInput;
    if (auto due = stage.nextWork()) {
        double wait = std::ceil(*due - stage.scheduler().now());
        ms = wait <= 0 ? 0 : static_cast<int>(std::min(wait, static_cast<double>(INT_MAX)));
    }
    if (stage.network().loop->busy()) {
        ms = atMost(ms, networkTurnMs);
    }
    if (saver == SaverHold::Held) {
        ms = atMost(ms, saverRenewalMs);
    }
    return ms;
}

// Ticks due before the first other work are the ones that would have run, with nothing to do,
// while nothing else did.
void passIdleTicks(Stage& stage) {
    double now = stage.scheduler().now();
    stage.skipIdleTicks(std::min(now, stage.nextWork().value_or(now)));
}

} // namespace brisalm::app
