// NetLoop: the one libcurl multi handle of a run, driven from the main loop (no thread).
//
// `pump` is one turn of network work: it waits for socket activity for at most `waitMs` (not at
// all when nothing is under way), lets libcurl move every transfer on, and then calls the
// handlers of what happened: progress, completions, failures. Handlers run only from `pump`,
// never from inside the call that started a transfer, and never inside a libcurl callback, so a
// handler may start or stop transfers. `busy()` tells whether any transfer or any pending
// report is still under way: what a host waits on.
//
// Ownership: the loop holds each running transfer, and through it whatever the transfer's
// handlers hold, until the transfer has ended and its last handler has returned. Transfers still
// running at `shutdown` (or when the loop is destroyed) end without a report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace brisalm::net {

// One transfer on the loop, made by HttpClient or NetworkMonitor.
class Transfer {
public:
    virtual ~Transfer() = default;
    // The easy handle (a libcurl CURL*), owned by the transfer.
    virtual void* handle() const = 0;
    // After every turn of libcurl work while the transfer runs.
    virtual void advanced() {}
    // Once, when libcurl reports the transfer done; `result` is its CURLcode.
    virtual void finished(int result) = 0;
    // When the loop shuts down with the transfer still running: no report follows, and the
    // transfer lets go of what it holds.
    virtual void abandoned() {}
};

class NetLoop {
public:
    NetLoop();
    ~NetLoop();
    NetLoop(const NetLoop&) = delete;
    NetLoop& operator=(const NetLoop&) = delete;

    void pump(double waitMs);
    bool busy() const;
    // Ends every transfer without a report and drops the pending reports, so that nothing they
    // hold (handlers, and through them the objects that started them) outlives the run. The host
    // calls it when the run ends; the destructor does it too.
    void shutdown();

    // For the runtime's transfers. `start` adds the transfer to the multi handle; false when
    // libcurl refuses it (nothing is kept). `cancel` removes it without a report.
    bool start(std::shared_ptr<Transfer> transfer);
    void cancel(const Transfer& transfer);
    // Runs `report` in the next turn of `pump` (for reports that must not run inside the call
    // that caused them).
    void post(std::function<void()> report);

    // The bytes that response bodies of the loop's transfers hold, against one budget that they
    // share: `takeBodyBytes` is false, and takes nothing, when `bytes` more would pass `budget`.
    bool takeBodyBytes(std::uint64_t bytes, std::uint64_t budget);
    void giveBodyBytes(std::uint64_t bytes);
    std::uint64_t bodyBytes() const { return m_bodyBytes; }

private:
    void deliverFinished();

    void* m_multi;
    std::vector<std::shared_ptr<Transfer>> m_transfers;
    std::vector<std::function<void()>> m_posted;
    std::uint64_t m_bodyBytes = 0;
};

} // namespace brisalm::net
