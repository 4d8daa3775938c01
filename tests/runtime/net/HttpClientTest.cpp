/*
 * Runs HttpClient against a local demo server and checks what its progress, completion and failure
 * handlers are told. The fixture's download helper starts one request, pumps the shared NetLoop
 * until it is idle, and returns an Outcome in which the handlers have noted their calls. The tests
 * then compare that record with the served file or with the expected fault. The server's path
 * prefixes, such as slow, nolength, cut and stall, choose how a body is sent. The last tests cover
 * the body cap, the byte budget kept in the loop, and how long handlers stay alive.
 */
#include "runtime/net/HttpClient.h"

#include "NetTestSupport.h"
#include "runtime/io/FileReader.h"

#include <gtest/gtest.h>

namespace brisalm::net {
namespace {

using test::demoServer;

// One progress call. An announced value of 0 stands for a body whose length the server did not
// give; the defaulted comparison lets whole reports, and vectors of them, be compared at once.
struct Report {
    std::uint64_t received;
    std::uint64_t announced;
    bool operator==(const Report&) const = default;
};

// Everything one download reported, in order.
struct Outcome {
    std::vector<Report> progress;
    std::vector<io::Bytes> completions;
    int failures = 0;
    std::string cause; // of the last failure
    // Taken when the completion runs. If it equals the final size of progress, no report came
    // after the completion.
    std::size_t reportsBeforeCompletion = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE(demoServer().started()); }

    // The demo server's certificate authority has to be given for its https addresses to be
    // accepted. One second of low speed is enough to give up, which keeps the stalled case short.
    HttpSettings settings() const {
        HttpSettings s;
        s.caFile = demoServer().caFile();
        s.lowSpeedSeconds = 1;
        return s;
    }

    // The handlers share ownership of the outcome, so it stays valid however long they are held.
    // The client is local and lives until the loop has gone idle.
    std::shared_ptr<Outcome> download(const std::string& url, HttpSettings s) {
        auto outcome = std::make_shared<Outcome>();
        HttpClient client(m_loop, std::move(s));
        client.get(url, {[outcome](std::uint64_t received, std::uint64_t announced) {
                             outcome->progress.push_back({received, announced});
                         },
                         [outcome](io::Bytes&& body) {
                             outcome->reportsBeforeCompletion = outcome->progress.size();
                             outcome->completions.push_back(std::move(body));
                         },
                         [outcome](const std::string& cause) {
                             ++outcome->failures;
                             outcome->cause = cause;
                         }});
        // Nothing is reported from inside get.
        EXPECT_TRUE(outcome->progress.empty() && outcome->completions.empty() && outcome->failures == 0);
        // Handlers run while the loop is pumped, so the outcome is complete only after this line.
        // A download that hangs shows as a failed expectation once runLoop reaches its limit.
        EXPECT_TRUE(test::runLoop(*m_loop));
        return outcome;
    }

    std::shared_ptr<Outcome> download(const std::string& url) { return download(url, settings()); }

    static io::Bytes servedFile(const std::string& stem) {
        auto read = io::readFile(BRISALM_DEMO_SERVER_DIR "/Tavenor/video_" + stem + ".anim", 64 << 20);
        return std::move(read).bytes();
    }

    // GoogleTest builds a new fixture for each test, so the count of body bytes in flight starts
    // afresh there, while downloads within one test share it.
    std::shared_ptr<NetLoop> m_loop = std::make_shared<NetLoop>();
};

// Counts may repeat but not fall, and the announced length must be the same in each report. The
// emptiness check comes first because back() needs an element; when it fails, only this helper
// returns and the calling test goes on.
void expectProgressUpTo(const Outcome& outcome, std::uint64_t size, std::uint64_t announced) {
    ASSERT_FALSE(outcome.progress.empty());
    std::uint64_t previous = 0;
    for (const auto& report : outcome.progress) {
        EXPECT_EQ(report.announced, announced);
        EXPECT_GE(report.received, previous);
        previous = report.received;
    }
    EXPECT_EQ(outcome.progress.back(), (Report{size, announced}));
    EXPECT_EQ(outcome.reportsBeforeCompletion, outcome.progress.size())
        << "the last report precedes the completion";
}

TEST_F(HttpClientTest, DeliversTheBodyWholeAfterAReportWithAllBytes) {
    const auto expected = servedFile("001");
    auto outcome = download(demoServer().url("/slow/Tavenor/video_001.anim"));
    ASSERT_EQ(outcome->completions.size(), 1u);
    EXPECT_EQ(outcome->failures, 0);
    EXPECT_EQ(outcome->completions[0], expected);
    // Reserved once from the announced length: the buffer never grew past it.
    EXPECT_EQ(outcome->completions[0].capacity(), expected.size());
    expectProgressUpTo(*outcome, expected.size(), expected.size());
    EXPECT_GT(outcome->progress.size(), 2u) << "a slow body arrives in several reports";
}

TEST_F(HttpClientTest, WithoutAnAnnouncedLengthReportsZeroAnnounced) {
    const auto expected = servedFile("AboutUs");
    auto outcome = download(demoServer().url("/nolength/Tavenor/video_AboutUs.anim"));
    ASSERT_EQ(outcome->completions.size(), 1u);
    EXPECT_EQ(outcome->completions[0], expected);
    // The received count still climbs to the full size; only the announced side stays 0.
    expectProgressUpTo(*outcome, expected.size(), 0);
}

TEST_F(HttpClientTest, AnEmptyBodyStillGetsItsReportBeforeTheCompletion) {
    auto outcome = download(demoServer().url("/bytes/0"));
    ASSERT_EQ(outcome->completions.size(), 1u);
    EXPECT_TRUE(outcome->completions[0].empty());
    // Exactly one report is expected, with 0 bytes received of 0 announced, so a progress handler
    // hears of an empty body too.
    EXPECT_EQ(outcome->progress, (std::vector<Report>{{0, 0}}));
}

TEST_F(HttpClientTest, FollowsARedirectToHttps) {
    auto outcome = download(demoServer().url("/redirect/Tavenor/video_002.anim"));
    ASSERT_EQ(outcome->completions.size(), 1u);
    EXPECT_EQ(outcome->completions[0], servedFile("002"));
}

TEST_F(HttpClientTest, EveryFaultIsOneFailureAndNoCompletion) {
    const std::string video = "Tavenor/video_003.anim";
    struct Case {
        std::string what;
        std::string url;
        // An empty string is found in any text, so the reset case asks only that some cause is
        // given. "onnect" matches the word with a capital or a small c.
        std::string cause; // a part of the failure's phrase
    };
    // The refused address has its first four characters replaced by "https", so that case fails on
    // connecting and not on its scheme.
    const std::vector<Case> cases = {
        {"error status with a body", demoServer().url("/status/500"), "HTTP 500"},
        {"error status on a video path", demoServer().url("/error/" + video), "HTTP 500"},
        {"not found", demoServer().url("/Tavenor/video_999.anim"), "HTTP 404"},
        {"cut short", demoServer().url("/cut/" + video), "transfer closed"},
        {"connection reset", demoServer().url("/reset/" + video), ""},
        {"stalled", demoServer().url("/stall/" + video), "too slow"},
        {"redirect to http", demoServer().url("/redirect-http/" + video), "http"},
        {"untrusted certificate", demoServer().untrusted() + "/" + video, "certificate"},
        {"plain http", demoServer().probe(), "http"},
        {"connection refused", "https" + test::refusedAddress().substr(4), "onnect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto outcome = download(c.url);
        EXPECT_EQ(outcome->failures, 1);
        EXPECT_TRUE(outcome->completions.empty());
        EXPECT_FALSE(outcome->cause.empty());
        EXPECT_NE(outcome->cause.find(c.cause), std::string::npos) << outcome->cause;
    }
}

TEST_F(HttpClientTest, AnErrorBodyIsNotReportedAsProgress) {
    auto outcome = download(demoServer().url("/status/404"));
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_TRUE(outcome->progress.empty());
}

// The cap is inclusive: with a limit of 1000, a body of 1000 bytes completes and one of 1001
// fails. Without an announced length the excess shows only as bytes arrive, so the reports are
// checked too: none may exceed 1000, even in a download that fails.
TEST_F(HttpClientTest, TheBodyCapHoldsWithAndWithoutAnAnnouncedLength) {
    struct Case {
        std::string path;
        bool completes;
    };
    const std::vector<Case> cases = {
        {"/bytes/1000", true},           {"/nolength/bytes/1000", true}, {"/bytes/1001", false},
        {"/nolength/bytes/1001", false}, {"/bytes/300000", false},       {"/nolength/bytes/300000", false},
    };
    auto capped = settings();
    capped.maxBodyBytes = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto outcome = download(demoServer().url(c.path), capped);
        EXPECT_EQ(outcome->completions.size(), c.completes ? 1u : 0u);
        EXPECT_EQ(outcome->failures, c.completes ? 0 : 1);
        for (const auto& report : outcome->progress) {
            EXPECT_LE(report.received, 1000u);
        }
    }
}

TEST_F(HttpClientTest, BodiesInFlightShareOneBudget) {
    auto budgeted = settings();
    budgeted.bodyBudgetBytes = 1000;
    // With 500 of 1000 bytes taken, a body of 500 just fits, while 501 would make 1001 and is
    // refused.
    ASSERT_TRUE(m_loop->takeBodyBytes(500, 1000)); // another body in flight holds half
    struct Case {
        std::string path;
        bool completes;
    };
    const std::vector<Case> cases = {
        {"/bytes/500", true},
        {"/bytes/501", false},
        {"/nolength/bytes/500", true},
        {"/nolength/bytes/501", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto outcome = download(demoServer().url(c.path), budgeted);
        EXPECT_EQ(outcome->completions.size(), c.completes ? 1u : 0u);
        EXPECT_EQ(outcome->failures, c.completes ? 0 : 1);
        // Checked after successes and failures alike: a download that kept its bytes would leave
        // less room for the next case and spoil its result.
        EXPECT_EQ(m_loop->bodyBytes(), 500u) << "the download gave its bytes back";
    }
    // While the budget is spent, a new download fails at once.
    ASSERT_TRUE(m_loop->takeBodyBytes(500, 1000));
    auto outcome = download(demoServer().url("/bytes/1"), budgeted);
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_NE(outcome->cause.find("budget"), std::string::npos) << outcome->cause;
    // Returns both halves taken by hand above.
    m_loop->giveBodyBytes(1000);
}

TEST_F(HttpClientTest, HandlersKeepWhatTheyHoldUntilTheDownloadEndsAndMayStartAnother) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    int completions = 0;
    {
        // The completion handler captures the client, so the client outlives this block and can
        // start a second download from inside the first one's completion. Passing nullptr for a
        // handler is allowed.
        auto client = std::make_shared<HttpClient>(m_loop, settings());
        client->get(demoServer().url("/bytes/5000"),
                    {[held](std::uint64_t, std::uint64_t) {},
                     [held, client, &completions](io::Bytes&&) {
                         ++completions;
                         client->get(demoServer().url("/bytes/10"),
                                     {nullptr, [&completions](io::Bytes&&) { ++completions; }, nullptr});
                     },
                     nullptr});
    }
    // Drops the test's own reference. From here on only the handlers' copies keep the value alive,
    // so the weak pointer shows when they are released.
    held.reset();
    EXPECT_FALSE(watch.expired()) << "the download holds its handlers";
    ASSERT_TRUE(test::runLoop(*m_loop));
    // One for the 5000-byte body and one for the 10-byte body. runLoop stops at the first idle
    // moment, so the second download must count as work before the first is done with.
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(watch.expired()) << "and lets them go once it has ended";
}

} // namespace
} // namespace brisalm::net
