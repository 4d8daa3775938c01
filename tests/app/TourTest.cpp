#include "app/Tour.h"

#include "app/HeadlessDriver.h"
#include "runtime/display/Button.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace brisalm::app {
namespace {

using nlohmann::json;

struct TourTest : ::testing::Test {
    HeadlessDriver driver{{BRISALM_SOURCE_DIR "/content", BRISALM_SOURCE_DIR "/content/test-scene.json"}};
    std::ostringstream out, err;

    void SetUp() override { ASSERT_TRUE(driver.start()) << driver.error(); }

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
    EXPECT_EQ(lines[0]["exited"], false);
    EXPECT_EQ(lines[1]["frame"], 16);
    EXPECT_EQ(lines[1]["playing"], true);
    EXPECT_EQ(lines[2]["found"], true);
    EXPECT_EQ(lines[2]["x"], 0);
    EXPECT_EQ(lines[3]["text"], "مرحبا بكم في بريسالم");
    EXPECT_EQ(lines[3]["bounds"], json({40, 60, 400, 60}));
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

TEST_F(TourTest, PressOnANamedButtonHoldsItDown) {
    run("press go\n");
    auto button = std::dynamic_pointer_cast<Button>(driver.find("go"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->pressed());
    run("release go\n");
    EXPECT_FALSE(button->pressed());
}

TEST_F(TourTest, BackKeyWithNobodyListeningEndsTheApp) {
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
    EXPECT_EQ(driver.stage().tickCount(), 30u);
    run("tick 3\n");
    EXPECT_EQ(driver.stage().tickCount(), 33u);
}

} // namespace
} // namespace brisalm::app
