/*
 * Starts connectivity probes against the demo server and checks which answers count as available,
 * how many reports a start yields, and who is kept alive meanwhile. The monitor works on the same
 * loop that the test pumps, so a report can arrive only while the loop runs, not from inside
 * start. Most tests collect the reports in a shared Reports object. The OneReport tests instead
 * cover a handler that the monitor holds and that detaches itself during its first report.
 */
#include "runtime/net/NetworkMonitor.h"

#include "NetTestSupport.h"

#include <gtest/gtest.h>

namespace brisalm::net {
namespace {

using test::demoServer;

// A status listener that counts the reports and what they said.
struct Reports : std::enable_shared_from_this<Reports> {
    std::vector<bool> seen;
    void onStatus(StatusEvent& event) { seen.push_back(event.available()); }
};

class NetworkMonitorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(demoServer().started()); }

    // Monitors made in one test all report into the same m_reports. The probe timeout of 500 ms
    // ends an unanswered probe well before the five seconds that startAndRun allows.
    std::shared_ptr<NetworkMonitor> monitor(const std::string& address) {
        auto m = NetworkMonitor::create(m_loop, address);
        m->setProbeTimeoutMs(500);
        m->listen(EventType::Status, m_reports, &Reports::onStatus);
        return m;
    }

    std::vector<bool> startAndRun(NetworkMonitor& m) {
        // Drops what earlier runs left, so the returned list belongs to this start alone.
        m_reports->seen.clear();
        m.start();
        EXPECT_TRUE(m_reports->seen.empty()) << "no report from inside start";
        EXPECT_TRUE(test::runLoop(*m_loop, std::chrono::seconds(5))) << "a probe is bounded in time";
        return m_reports->seen;
    }

    std::shared_ptr<NetLoop> m_loop = std::make_shared<NetLoop>();
    std::shared_ptr<Reports> m_reports = std::make_shared<Reports>();
};

// Both ends of the range are covered: 399 is available and 400 is not. A refused connection, a
// server that does not answer and an unusable address also have to produce a report of false
// instead of silence.
TEST_F(NetworkMonitorTest, AvailableOnlyForAnHttpAnswerFrom200To399) {
    struct Case {
        std::string address;
        bool available;
    };
    const std::vector<Case> cases = {
        {demoServer().probe(), true},
        {demoServer().probe() + "status/204", true},
        {demoServer().probe() + "status/302", true},
        {demoServer().probe() + "status/399", true},
        {demoServer().probe() + "status/400", false},
        {demoServer().probe() + "status/503", false},
        {test::refusedAddress(), false},
        {demoServer().probe() + "hang", false},
        {"not an address", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto m = monitor(c.address);
        // The braces build a list of one element, so this checks the number of reports along with
        // the value.
        EXPECT_EQ(startAndRun(*m), std::vector<bool>{c.available});
        EXPECT_EQ(m->available(), c.available);
    }
}

TEST_F(NetworkMonitorTest, EveryStartAfterAStopReportsAgain) {
    auto m = monitor(demoServer().probe());
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(startAndRun(*m), std::vector<bool>{true});
        // Reporting does not end the run; the monitor counts as running until stop is called.
        EXPECT_TRUE(m->running());
        m->stop();
        EXPECT_FALSE(m->running());
    }
}

TEST_F(NetworkMonitorTest, StopEndsAProbeUnderWayWithoutAReport) {
    auto m = monitor(demoServer().probe() + "hang");
    m->start();
    m_loop->pump(50);
    m->stop();
    // Checked without pumping again: stop itself must take the probe off the loop.
    EXPECT_FALSE(m_loop->busy());
    EXPECT_TRUE(m_reports->seen.empty());
    // Shares the loop and the report list with the stopped monitor, so a late report from that one
    // would show up as a second entry.
    auto restarted = monitor(demoServer().probe());
    EXPECT_EQ(startAndRun(*restarted), std::vector<bool>{true});
}

// What a per-tap status handler does: handles its one report, then detaches and stops.
struct OneReport : std::enable_shared_from_this<OneReport> {
    // A strong reference back to the monitor that may itself hold this handler strongly. The
    // circle lasts until the handler is detached or the loop shuts down.
    std::shared_ptr<NetworkMonitor> monitor;
    int handled = 0;
    void onStatus(StatusEvent&) {
        ++handled;
        monitor->unlisten(EventType::Status, this, &OneReport::onStatus);
        monitor->stop();
    }

    // Attached as a tap attaches it, held by the monitor alone; the returned link watches it.
    static std::weak_ptr<OneReport> attachTo(const std::shared_ptr<NetworkMonitor>& monitor) {
        auto handler = std::make_shared<OneReport>();
        handler->monitor = monitor;
        monitor->listen(EventType::Status, handler, &OneReport::onStatus, {.hold = Hold::Strong});
        // Converts to a weak link as the local pointer goes away, leaving the monitor as the only
        // owner.
        return handler;
    }
};

TEST_F(NetworkMonitorTest, ADetachedHandlerHearsNoLaterReport) {
    auto m = NetworkMonitor::create(m_loop, demoServer().probe());
    auto watch = OneReport::attachTo(m);
    m->start();
    EXPECT_FALSE(watch.expired()) << "the monitor holds a strong listener";
    ASSERT_TRUE(test::runLoop(*m_loop));
    EXPECT_TRUE(watch.expired()) << "and lets it go once it has detached";

    auto second = std::make_shared<OneReport>();
    second->monitor = m;
    m->listen(EventType::Status, second, &OneReport::onStatus);
    // Can start again because the first handler stopped the monitor during its report.
    m->start();
    ASSERT_TRUE(test::runLoop(*m_loop));
    EXPECT_EQ(second->handled, 1);
}

TEST_F(NetworkMonitorTest, ShutdownLetsGoOfAHandlerStillWaitingForItsReport) {
    auto m = NetworkMonitor::create(m_loop, demoServer().probe() + "hang");
    auto watch = OneReport::attachTo(m);
    m->start();
    m_loop->pump(20);
    // The probe has not been answered, so the handler had no chance to detach itself; shutdown has
    // to break the circle.
    m_loop->shutdown();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(m->running());
    EXPECT_FALSE(m_loop->busy());
}

} // namespace
} // namespace brisalm::net
