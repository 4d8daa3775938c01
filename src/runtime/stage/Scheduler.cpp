/*
 * Entries lie unsorted in a vector, and each turn scans for the earliest by due time, then by
 * order. Both runDue and advance loop over runOneDueBy, which removes or reschedules its entry
 * before running the work, so the work may add or cancel entries. On the virtual clock, time steps
 * to an entry's due time before its work runs.
 */
#include "runtime/stage/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

namespace brisalm {

namespace {

double monotonicMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Periods such as 1000 / 30 ms do not add up exactly in floating point; a run due within a
// nanosecond of a time belongs to it.
constexpr double epsilon = 1e-6;

} // namespace

Scheduler::Scheduler(ClockKind kind)
    : m_kind(kind), m_origin(kind == ClockKind::Monotonic ? monotonicMs() : 0) {}

double Scheduler::now() const {
    return m_kind == ClockKind::Virtual ? m_virtualNow : monotonicMs() - m_origin;
}

TaskId Scheduler::add(double due, double period, std::function<void()> work) {
    TaskId id = m_nextId++;
    m_entries.push_back(
        {id, due, period, m_nextOrder++, std::make_shared<std::function<void()>>(std::move(work))});
    return id;
}

TaskId Scheduler::every(double periodMs, std::function<void()> work) {
    assert(periodMs > 0);
    return add(now() + periodMs, periodMs, std::move(work));
}

TaskId Scheduler::post(std::function<void()> work) {
    return add(now(), 0, std::move(work));
}

TaskId Scheduler::after(double delayMs, std::function<void()> work) {
    return add(now() + delayMs, 0, std::move(work));
}

void Scheduler::cancel(TaskId id) {
    std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
}

bool Scheduler::scheduled(TaskId id) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
}

// Ids start at 1, so the default `besides` of 0 leaves nothing out.
std::size_t Scheduler::earliest(TaskId besides) const {
    std::size_t best = m_entries.size();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (e.id != besides && (best == m_entries.size() || e.due < m_entries[best].due ||
                                (e.due == m_entries[best].due && e.order < m_entries[best].order))) {
            best = i;
        }
    }
    return best;
}

std::optional<double> Scheduler::dueAt(std::size_t index) const {
    return index == m_entries.size() ? std::nullopt : std::optional<double>(m_entries[index].due);
}

std::optional<double> Scheduler::nextDue() const {
    return dueAt(earliest());
}

std::optional<double> Scheduler::nextDueBesides(TaskId id) const {
    return dueAt(earliest(id));
}

void Scheduler::skipRunsBefore(TaskId id, double time) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == m_entries.end() || it->period <= 0 || it->due + epsilon >= time) {
        return;
    }
    // Due 100, period 40 and time 190 give ceil(89.999999 / 40) = 3 steps, so 220. A time less
    // than epsilon above 180 still gives 180.
    it->due += std::ceil((time - epsilon - it->due) / it->period) * it->period;
    it->order = m_nextOrder++; // as if the passed-over runs had run
}

bool Scheduler::runOneDueBy(double limit) {
    std::size_t index = earliest();
    if (index == m_entries.size() || m_entries[index].due > limit + epsilon) {
        return false;
    }
    auto it = m_entries.begin() + static_cast<std::ptrdiff_t>(index);
    auto work = it->work; // the entry may be cancelled, and the vector changed, while it runs
    double due = it->due;
    if (m_kind == ClockKind::Virtual) {
        // An overdue entry must not turn the clock back.
        m_virtualNow = std::max(m_virtualNow, due);
    }
    // With period 40 and due 100, a run at 130 is next due at 140, in phase; at 195 the slot at
    // 140 has passed, so the next is 235 and the phase starts anew.
    if (it->period > 0) {
        double next = due + it->period;
        it->due = next > now() ? next : now() + it->period;
        it->order = m_nextOrder++;
    } else {
        m_entries.erase(it);
    }
    (*work)();
    return true;
}

void Scheduler::runDue() {
    // now() is read afresh for each entry, so entries that fall due during slow work run in the
    // same call.
    while (runOneDueBy(now())) {
    }
}

void Scheduler::advance(double ms) {
    assert(m_kind == ClockKind::Virtual);
    // Advancing 100 ms from 0 runs a new 40 ms repeat at 40 and 80, the times its work reads from
    // now(); the clock then moves on to 100.
    double target = m_virtualNow + ms;
    while (runOneDueBy(target)) {
    }
    m_virtualNow = target;
}

} // namespace brisalm
