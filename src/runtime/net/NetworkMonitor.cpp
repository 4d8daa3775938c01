/*
 * Turns one HEAD request into one availability event. start hands a probe to the loop, whose turn
 * ends it through finished, which calls probed, which dispatches. Monitor and probe hold each
 * other meanwhile, so each way out (report, stop, loop shutdown) must drop one of the two
 * references. When no probe can be sent, a posted report takes its place.
 */
#include "runtime/net/NetworkMonitor.h"

#include "runtime/net/CurlEasy.h"
#include "runtime/net/NetLoop.h"

namespace brisalm::net {

// One HEAD request to the probe address. It holds its monitor until it has reported.
class ProbeTransfer : public Transfer {
public:
    ProbeTransfer(std::shared_ptr<NetworkMonitor> monitor, const std::string& address, long timeoutMs)
        : m_monitor(std::move(monitor)), m_easy(curl_easy_init()) {
        CURL* h = m_easy.get();
        if (!h) {
            return;
        }
        curl_easy_setopt(h, CURLOPT_URL, address.c_str());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
    }

    bool valid() const { return m_easy != nullptr; }
    void* handle() const override { return m_easy.get(); }

    void finished(int result) override {
        long status = 0;
        curl_easy_getinfo(m_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        // Redirects are not followed by default, so a 301 itself counts as available. A 404 also
        // ends with CURLE_OK, hence the separate status test; without a response the status stays
        // 0.
        report(result == CURLE_OK && status >= 200 && status <= 399);
    }

    void abandoned() override {
        if (auto monitor = std::move(m_monitor)) {
            monitor->abandoned();
        }
    }

    void report(bool available) {
        // Moving the pointer out ends the probe's hold, makes a second report do nothing, and
        // keeps the monitor alive until its listeners have returned.
        if (auto monitor = std::move(m_monitor)) {
            monitor->probed(available);
        }
    }

private:
    std::shared_ptr<NetworkMonitor> m_monitor;
    CurlEasy m_easy;
};

std::shared_ptr<NetworkMonitor> NetworkMonitor::create(std::shared_ptr<NetLoop> loop,
                                                       std::string probeAddress) {
    return std::shared_ptr<NetworkMonitor>(new NetworkMonitor(std::move(loop), std::move(probeAddress)));
}

NetworkMonitor::NetworkMonitor(std::shared_ptr<NetLoop> loop, std::string probeAddress)
    : m_loop(std::move(loop)), m_address(std::move(probeAddress)) {}

NetworkMonitor::~NetworkMonitor() = default;

void NetworkMonitor::start() {
    // A delivered report leaves the flag set, so probing again takes a stop first.
    if (m_running) {
        return;
    }
    m_running = true;
    // Numbers this start so that a posted report can tell whether it is still wanted. After start
    // (1), stop, start (2), the report carrying 1 finds 2 and stays silent.
    const auto generation = ++m_starts;
    auto self = std::static_pointer_cast<NetworkMonitor>(shared_from_this());
    auto probe = std::make_shared<ProbeTransfer>(self, m_address, m_timeoutMs);
    if (probe->valid() && m_loop->start(probe)) {
        m_probe = std::move(probe);
        return;
    }
    // No probe could be sent: not available, reported in a later turn unless stopped before.
    m_loop->post([self, generation] {
        if (self->m_running && self->m_starts == generation) {
            self->probed(false);
        }
    });
}

void NetworkMonitor::stop() {
    if (!m_running) {
        return;
    }
    m_running = false;
    // Taking the probe out breaks the reference cycle. The local pointer keeps it alive through
    // cancel, and its release may free this monitor, so no member is touched afterwards.
    if (auto probe = std::move(m_probe)) {
        m_loop->cancel(*probe);
    }
}

void NetworkMonitor::abandoned() {
    m_running = false;
    m_probe.reset();
    unlistenAll(EventType::Status); // a listener may hold what holds this monitor
}

void NetworkMonitor::probed(bool available) {
    // Safe while the probe is still reporting, because the loop's own list of finished transfers
    // holds it.
    m_probe.reset();
    m_available = available;
    StatusEvent event(available);
    dispatch(event);
}

} // namespace brisalm::net
