/*
 * Feeds short tour scripts to runTour and checks the dumped JSON, the problem messages and the
 * driver's own state. The fixture starts a new headless driver on the test scene for each test;
 * within a test, the driver and both output streams carry on from one run to the next. Tests that
 * need exact problem counts call runTour directly, because the run helper drops its result.
 */
#include "app/Tour.h"

#include "app/HeadlessDriver.h"
#include "runtime/display/Button.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

namespace brisalm::app {
namespace {

using nlohmann::json;

struct TourTest : ::testing::Test {
    HeadlessDriver driver{{BRISALM_SOURCE_DIR "/content", BRISALM_SOURCE_DIR "/content/test-scene.json"}};
    std::ostringstream out, err;

    void SetUp() override { ASSERT_TRUE(driver.start()) << driver.error(); }

    // Parses all that `out` holds, one JSON value per line, so a second call in the same test
    // returns the earlier dumps as well.
    std::vector<json> run(const std::string& tour) {
        std::istringstream in(tour);
        runTour(driver, in, out, err, ::testing::TempDir());
        std::vector<json> lines;
        std::istringstream dumped(out.str());
        for (std::string line; std::getline(dumped, line);) {
            lines.push_back(json::parse(line));
        }
        return lines;
    }
};

TEST_F(TourTest, DumpDescribesTheRunAndNamedObjects) {
    // Six tour lines give five results, since tick prints nothing; the text after # is ignored.
    auto lines = run("dump\n"
                     "tick 15   # half a turn of the spinner\n"
                     "dump spinner\n"
                     "dump spinner.bar\n"
                     "dump title\n"
                     "dump nothing.here\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(lines[0]["label"], nullptr);
    EXPECT_EQ(lines[0]["back"], nullptr);
    EXPECT_EQ(lines[0]["volume"], 1.0);
    EXPECT_EQ(lines[0]["stopAll"], 0);
    EXPECT_EQ(lines[0]["links"], json::array());
    EXPECT_EQ(lines[0]["linksOpened"], 0);
    EXPECT_EQ(lines[0]["permissions"], 0);
    EXPECT_EQ(lines[0]["exited"], false);
    // The spinner was on frame 1 and 15 ticks moved it to 16.
    EXPECT_EQ(lines[1]["frame"], 16);
    EXPECT_EQ(lines[1]["playing"], true);
    EXPECT_EQ(lines[2]["found"], true);
    EXPECT_EQ(lines[2]["x"], 0);
    EXPECT_EQ(lines[3]["text"], "مرحبا بكم في بريسالم");
    EXPECT_EQ(lines[3]["bounds"], json({40, 60, 400, 60}));
    // A braced list whose items are all pairs led by a string becomes a JSON object, while the
    // four numbers above become an array. Comparing the whole object shows that nothing but these
    // two members is printed.
    EXPECT_EQ(lines[4], json({{"name", "nothing.here"}, {"found", false}}));
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST_F(TourTest, ProblemsAreReportedWithTheirLineAndTheTourGoesOn) {
    auto lines = run("jump 3\n"
                     "tap nobody\n"
                     "tick many\n"
                     "\n"
                     "dump\n");
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_NE(err.str().find("tour line 1:"), std::string::npos);
    EXPECT_NE(err.str().find("tour line 2: no object named nobody"), std::string::npos);
    EXPECT_NE(err.str().find("tour line 3:"), std::string::npos);
}

TEST_F(TourTest, OutOfRangeTimesAndPointsAreProblemsThatRunNothing) {
    // Forms that a lenient number parser would take, such as nan, inf, 0x10 and 1e999, stand
    // beside negative, fractional, missing and surplus arguments. 86400001 is one millisecond more
    // than 24 hours (24 x 3600 x 1000 = 86400000).
    const char* lines[] = {
        "tick 1e10", "tick -1",     "tick 1.5",    "tick nan",      "tick inf", "tick 0x10",
        "wait -1",   "wait -1e300", "wait 1e300",  "wait 86400001", "wait inf", "wait nan",
        "wait",      "tap 1 nan",   "press inf 0", "move 1e999 0",  "key nope", "tap 1 2 3",
    };
    for (const char* line : lines) {
        std::istringstream in(line);
        std::ostringstream problems;
        // Read again before each line, because all the lines share one driver and a refused line
        // must leave both values as they were.
        auto now = driver.stage().scheduler().now();
        auto ticks = driver.stage().tickCount();
        TourResult result = runTour(driver, in, out, problems, ::testing::TempDir());
        EXPECT_EQ(result.problems, 1) << line;
        EXPECT_EQ(problems.str().rfind("tour line 1: ", 0), 0u) << line << ": " << problems.str();
        EXPECT_EQ(driver.stage().scheduler().now(), now) << line;
        EXPECT_EQ(driver.stage().tickCount(), ticks) << line;
    }
    // Zero is still accepted for both commands.
    std::istringstream atMost("wait 0\ntick 0\n");
    EXPECT_EQ(runTour(driver, atMost, out, err, ::testing::TempDir()).problems, 0) << err.str();
}

TEST_F(TourTest, AnOverlongLineEndsTheTour) {
    // The second line is one character over the limit. The tour stops there, so it counts 2 lines
    // and the last dump is not reached.
    std::istringstream in("dump\n" + std::string(maxTourLine + 1, 'x') + "\ndump\n");
    TourResult result = runTour(driver, in, out, err, ::testing::TempDir());
    EXPECT_EQ(result.lines, 2);
    EXPECT_EQ(result.problems, 1);
    EXPECT_NE(err.str().find("tour line 2: longer than 4096 characters"), std::string::npos) << err.str();
    // The spaces and the 4 letters of dump make a line one character short of maxTourLine, which
    // must run in spite of its indent.
    std::istringstream longest(std::string(maxTourLine - 5, ' ') + "dump");
    EXPECT_EQ(runTour(driver, longest, out, err, ::testing::TempDir()).problems, 0);
}

TEST_F(TourTest, AShotIntoAFolderOrAFifoIsAProblem) {
    auto folder = std::filesystem::path(::testing::TempDir()) / "brisalm-tour-shots";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "taken");
    // Opening a FIFO for writing blocks while nobody reads it, so a shot that simply opened its
    // file would hang here.
    ASSERT_EQ(mkfifo((folder / "fifo.png").c_str(), 0644), 0);
    // The good shot comes last, to show that the two failures before it do not end the tour.
    std::istringstream in("shot taken\nshot fifo.png\nshot ok.png\n");
    EXPECT_EQ(runTour(driver, in, out, err, folder).problems, 2) << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "ok.png"));
    std::filesystem::remove_all(folder);
}

TEST_F(TourTest, PressOnANamedButtonHoldsItDown) {
    run("press go\n");
    auto button = std::dynamic_pointer_cast<Button>(driver.find("go"));
    // The cast gives null for a missing object as well as for one that is no button, so the check
    // comes before the first use.
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->pressed());
    run("release go\n");
    EXPECT_FALSE(button->pressed());
}

TEST_F(TourTest, BackKeyWithNobodyListeningEndsTheApp) {
    // An ordinary key leaves the app running. The tour goes on after the exit, so the second dump
    // can report it.
    auto lines = run("key a\n"
                     "dump\n"
                     "key back\n"
                     "dump\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["exited"], false);
    EXPECT_EQ(lines[1]["exited"], true);
}

TEST_F(TourTest, TimeMovesOnlyWhenAsked) {
    run("wait 1000\n");
    // At 30 frames a second, 1000 milliseconds make 30 ticks; the count carries over to the next
    // run, so 3 more make 33.
    EXPECT_EQ(driver.stage().tickCount(), 30u);
    run("tick 3\n");
    EXPECT_EQ(driver.stage().tickCount(), 33u);
}

} // namespace
} // namespace brisalm::app
