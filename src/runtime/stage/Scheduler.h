// Scheduler: the one queue of timed work of the main loop (frame ticks, interval timers, and
// tasks posted for a later turn of the loop), on one clock.
//
// Work runs in due-time order; work due at the same time runs in the order it was scheduled. The
// clock is either the system's monotonic clock (the window host) or a virtual one that only
// `advance` moves (the headless driver and tests), so that ticks and timers interleave exactly.
// Cancelling is safe at any time, also from inside the work being cancelled; work scheduled from
// inside a run is due no earlier than the time being run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brisalm {

enum class ClockKind { Virtual, Monotonic };
using TaskId = std::uint64_t;

class Scheduler {
public:
    explicit Scheduler(ClockKind kind = ClockKind::Virtual);

    // Milliseconds since the scheduler was made.
    double now() const;

    // Repeats `work` every `periodMs`, first at now + periodMs. A repeating entry that falls more
    // than one period behind (a slow frame) skips the missed runs instead of bursting.
    TaskId every(double periodMs, std::function<void()> work);
    // Runs `work` once at the loop's next turn.
    TaskId post(std::function<void()> work);
    // Runs `work` once, `delayMs` from now.
    TaskId after(double delayMs, std::function<void()> work);
    void cancel(TaskId id);
    bool scheduled(TaskId id) const;

    // The due time of the earliest work, if any.
    std::optional<double> nextDue() const;
    // The same, leaving out the entry `id`.
    std::optional<double> nextDueBesides(TaskId id) const;
    // A repeating entry passes over its runs due before `time` without running them, keeping its
    // phase: it is next due at the first of its steps at or after `time`. For a host that knows
    // those runs would have found nothing to do.
    void skipRunsBefore(TaskId id, double time);
    // Runs all work due at or before now, including work that becomes due while it runs.
    void runDue();
    // Virtual clock only: moves time forward by `ms`, running everything due on the way at its
    // own due time.
    void advance(double ms);

private:
    struct Entry {
        TaskId id;
        double due;
        double period; // 0: once
        std::uint64_t order;
        std::shared_ptr<std::function<void()>> work;
    };
    // Index of the earliest entry other than `besides`; entries.size() when there is none.
    std::size_t earliest(TaskId besides = 0) const;
    std::optional<double> dueAt(std::size_t index) const;
    bool runOneDueBy(double limit);
    TaskId add(double due, double period, std::function<void()> work);

    ClockKind m_kind;
    double m_virtualNow = 0;
    double m_origin = 0;
    std::vector<Entry> m_entries;
    TaskId m_nextId = 1;
    std::uint64_t m_nextOrder = 0;
};

} // namespace brisalm
