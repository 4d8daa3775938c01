#include "runtime/stage/Timer.h"

namespace brisalm {

Timer::Timer(Scheduler& scheduler, double periodMs, std::function<void()> onTick)
    : m_scheduler(scheduler), m_period(periodMs), m_onTick(std::move(onTick)) {}

Timer::~Timer() {
    stop();
}

void Timer::start() {
    stop();
    // The callback copy keeps the work alive if the timer is destroyed from inside it.
    m_id = m_scheduler.every(m_period, [onTick = m_onTick] { onTick(); });
}

void Timer::stop() {
    if (m_id != 0) {
        m_scheduler.cancel(m_id);
        m_id = 0;
    }
}

} // namespace brisalm
