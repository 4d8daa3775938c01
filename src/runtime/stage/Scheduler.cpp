/*
 * Keeps timed work in an unsorted vector and repeatedly picks the earliest entry, runs it and
 * looks again. Both `runDue` and `advance` are loops around `runOneDueBy`, which moves the virtual
 * clock, reschedules or removes the entry, and only then calls the work. Work may therefore add or
 * cancel entries freely, its own included.
 */
#include "runtime/stage/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace brisalm {

namespace {

double monotonicMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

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

void Scheduler::cancel(TaskId id) {
    std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
}

bool Scheduler::scheduled(TaskId id) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
}

std::size_t Scheduler::earliest() const {
    auto it = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        // Equal due times fall back on the order number, which makes the sequence repeatable.
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    return static_cast<std::size_t>(it - m_entries.begin());
}

std::optional<double> Scheduler::nextDue() const {
    std::size_t i = earliest();
    return i == m_entries.size() ? std::nullopt : std::optional<double>(m_entries[i].due);
}

bool Scheduler::runOneDueBy(double limit) {
    std::size_t index = earliest();
    // Periods such as 1000 / 30 ms do not add up exactly in floating point; a run due within a
    // nanosecond of the limit belongs to it.
    constexpr double epsilon = 1e-6;
    if (index == m_entries.size() || m_entries[index].due > limit + epsilon) {
        return false;
    }
    auto it = m_entries.begin() + static_cast<std::ptrdiff_t>(index);
    auto work = it->work; // the entry may be cancelled, and the vector changed, while it runs
    double due = it->due;
    if (m_kind == ClockKind::Virtual) {
        // The clock goes to the entry's due time but never backwards, even if the entry is
        // overdue.
        m_virtualNow = std::max(m_virtualNow, due);
    }
    if (it->period > 0) {
        // Rescheduling before the call lets the work cancel itself for good. With period 100, a
        // run due at 200 but started at 350 would next be due at 300, already past, so it moves to
        // 450.
        double next = due + it->period;
        it->due = next > now() ? next : now() + it->period;
        // A fresh order number puts the repeat behind work already waiting for the same time.
        it->order = m_nextOrder++;
    } else {
        m_entries.erase(it);
    }
    (*work)();
    return true;
}

void Scheduler::runDue() {
    // The clock is read again for each entry, so work that falls due during a slow run is
    // included.
    while (runOneDueBy(now())) {
    }
}

void Scheduler::advance(double ms) {
    assert(m_kind == ClockKind::Virtual);
    double target = m_virtualNow + ms;
    while (runOneDueBy(target)) {
    }
    // Lands exactly on the target, whether the last run was due earlier or within the epsilon
    // beyond it.
    m_virtualNow = target;
}

} // namespace brisalm
