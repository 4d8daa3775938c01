// Timer: an interval timer with a millisecond period, on the stage's scheduler.
//
// The timer's owner holds it by value; destroying it stops it. `stop` is safe from inside the
// timer's own callback and from another timer's callback due in the same turn: a stopped timer
// never fires again. The scheduler must outlive the timer.
#pragma once

#include "runtime/stage/Scheduler.h"

#include <functional>

namespace brisalm {

class Timer {
public:
    Timer(Scheduler& scheduler, double periodMs, std::function<void()> onTick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void start(); // restarts the period when already running
    void stop();
    bool running() const { return m_id != 0; }
    double period() const { return m_period; }

private:
    Scheduler& m_scheduler;
    double m_period;
    std::function<void()> m_onTick;
    TaskId m_id = 0;
};

} // namespace brisalm
