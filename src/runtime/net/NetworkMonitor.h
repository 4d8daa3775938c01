// NetworkMonitor: is the network usable? Probes one plain-HTTP address.
//
// Each `start` sends one HEAD request to the probe address, bounded in time, and reports its
// answer once, later, through the NetLoop, as a Status event (StatusEvent) dispatched on the
// monitor: available when the address answered with an HTTP status from 200 to 399, not
// available for any other status, a refused connection, an error or no answer in time. The
// flag is `available()`, valid from the report on. `stop` ends probing (a report not yet
// delivered is not delivered); a stopped monitor can be started again, and every start leads to
// a report, also when nothing has changed since the last one. `start` on a running monitor does
// nothing.
//
// Ownership: create through `create`. While a probe runs, the loop holds the monitor, and the
// monitor its Status listeners as they were registered (a listener registered with Hold::Strong
// keeps its owner alive until it is unlistened).
#pragma once

#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace brisalm::net {

class NetLoop;
class ProbeTransfer;

class StatusEvent : public Event {
public:
    explicit StatusEvent(bool available) : Event(EventType::Status), m_available(available) {}
    bool available() const { return m_available; }

private:
    bool m_available;
};

class NetworkMonitor : public EventDispatcher {
public:
    static std::shared_ptr<NetworkMonitor> create(std::shared_ptr<NetLoop> loop, std::string probeAddress);
    ~NetworkMonitor() override;

    void start();
    void stop();
    bool running() const { return m_running; }
    bool available() const { return m_available; }

    // How long one probe may take before it counts as no answer.
    void setProbeTimeoutMs(long ms) { m_timeoutMs = ms; }

private:
    NetworkMonitor(std::shared_ptr<NetLoop> loop, std::string probeAddress);
    friend class ProbeTransfer;
    void probed(bool available);
    // The loop shut down while probing: no report comes, and the listeners are let go.
    void abandoned();

    std::shared_ptr<NetLoop> m_loop;
    std::string m_address;
    long m_timeoutMs = 5000;
    bool m_running = false;
    bool m_available = false;
    std::shared_ptr<ProbeTransfer> m_probe;
    unsigned long m_starts = 0;
};

} // namespace brisalm::net
