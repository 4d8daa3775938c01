// The brisalm program's answers to its command line, run as a user runs it: the exit code and
// what it says, for help, bad options, and files that cannot be used.
#include "ChildProcess.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace brisalm::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// `code` stays empty when the program outlasts its wait, and an empty optional equals no number,
// so a hang fails the exit code check.
struct Outcome {
    std::optional<int> code;
    std::string output; // standard output and error together
};

class CommandLine : public ::testing::Test {
protected:
    // One folder per test and process: CTest runs them at once, and other builds' suites may too.
    fs::path folder =
        fs::path(::testing::TempDir()) /
        ("brisalm-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(::getpid()));

    // Clears first as well, since a run that was killed skips its TearDown and a later process can
    // get the same id.
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before a child gets the path.
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return folder / name;
    }

    // `args` is taken by value so that the program's path can go in front as argv[0]. The dummy
    // video driver and the two removed variables keep a run from opening a window on the desktop.
    Outcome brisalm(std::vector<std::string> args) {
        args.insert(args.begin(), BRISALM_BINARY);
        auto output = folder / "output.txt";
        ChildProcess child(args, {"SDL_VIDEODRIVER=dummy"}, {"DISPLAY", "WAYLAND_DISPLAY"}, output);
        // The output is read only after the wait; after a timeout it holds whatever was written so
        // far.
        Outcome run{child.waitFor(30s), ""};
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        run.output = text.str();
        return run;
    }
};

// The synopsis, then each option on a line of its own with what it does and its default.
TEST_F(CommandLine, HelpPrintsTheUsageAndALineForEachOption) {
    for (const char* asked : {"--help", "-h"}) {
        auto run = brisalm({"--headless", asked});
        EXPECT_EQ(run.code, 0) << asked;
        // Searching backwards from position 0 can match only there, so this tests a prefix.
        EXPECT_EQ(run.output.rfind("usage: brisalm", 0), 0u) << run.output;
    }
    const std::string help = brisalm({"--help"}).output;
    for (const char* option : {"--headless", "--tour FILE|-", "--shots DIR", "--package DIR", "--main FILE",
                               "--device-root DIR", "--user-folder PATH", "--ca-file FILE",
                               "--content-base URL", "--probe-address URL", "--scale N", "--accelerated"}) {
        // The newline and two spaces tie the match to the start of an option's own line, so a
        // mention in the synopsis does not count. `at` is that newline: with `at` 100 and the next
        // newline at 160, the line is the 59 characters from 101.
        auto at = help.find("\n  " + std::string(option) + " ");
        ASSERT_NE(at, std::string::npos) << option << "\n" << help;
        std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find(" (default: "), std::string::npos) << line;
        EXPECT_EQ(line.back(), ')') << line;
    }
    // Checked apart from the loop because no default is asked of it.
    EXPECT_NE(help.find("\n  --help, -h "), std::string::npos) << help;
}

TEST_F(CommandLine, UnusableOptionsAndFilesEndWithOneClearLine) {
    auto tour = write("tour.txt", "dump\n");
    // The middle two lines are the two problems expected: `dump` alone gives none in the last
    // case.
    auto badTour = write("bad.txt", "dump\njump 3\ntick 1e10\ndump\n");
    auto notAFolder = write("file.txt", "");
    // Nothing ever writes to this pipe, so a program that opened it for reading before testing its
    // type would block until the wait ran out.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;
    };
    // Bad option values end with 2, unusable files with 1. NaN compares false with both bounds, so
    // a check that only rejects values below or above them would accept it. The last case is the
    // control: the same folder with a good tour ends with 0.
    const Case cases[] = {
        {{"--scale", "1e9"}, 2, "--scale takes a number from 0.25 to 8"},
        {{"--scale", "1e-300"}, 2, "--scale takes a number from 0.25 to 8"},
        {{"--scale", "nan"}, 2, "--scale takes a number from 0.25 to 8"},
        {{"--headless", "--main", folder.string()},
         1,
         "brisalm: cannot read " + folder.string() + ": not a regular file"},
        {{"--headless", "--main", (folder / "fifo").string()}, 1, ": not a regular file"},
        {{"--headless", "--tour", folder.string()},
         1,
         "brisalm: cannot read tour " + folder.string() + ": not a regular file"},
        {{"--headless", "--tour", "/dev/zero"}, 1, "not a regular file"},
        {{"--headless", "--tour", (folder / "fifo").string()}, 1, "not a regular file"},
        {{"--headless", "--tour", tour.string(), "--shots", notAFolder.string()},
         1,
         "cannot use " + notAFolder.string() + " for screenshots"},
        {{"--headless", "--tour", tour.string(), "--shots", (notAFolder / "below").string()},
         1,
         "for screenshots"},
        {{"--headless", "--tour", badTour.string(), "--shots", folder.string()},
         1,
         "tour of 4 lines, 2 problems"},
        {{"--headless", "--tour", tour.string(), "--shots", folder.string()},
         0,
         "tour of 1 lines, 0 problems"},
    };
    for (const auto& c : cases) {
        auto run = brisalm(c.args);
        SCOPED_TRACE(run.output);
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.output.find(c.says), std::string::npos);
    }
}

// Counts overlapping matches too, since the search resumes one character on: "aa" occurs twice in
// "aaa".
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(CommandLine, SceneWhoseFramesMoveToEachOtherKeepsTickingAndEndsNormally) {
    // stopLoop's frames go to each other and stop, playLoop's go to each other and play on.
    auto tour = write("tour.txt", "tick 10\ndump counter\n");
    auto run =
        brisalm({"--headless", "--main", BRISALM_TEST_DATA "/app/looping.json", "--tour", tour.string()});
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.code, 0);
    // Once only: the clip is stopped after the refused move, so later ticks do not run its frame
    // again.
    EXPECT_EQ(countOf(run.output, "clip \"stopLoop\" not moved from frame 1 to frame 2"), 1u);
    EXPECT_EQ(countOf(run.output, "clip \"playLoop\" not moved from frame 1 to frame 2"),
              11u); // start, 10 ticks
    // The counter starts at frame 1 and gains one per tick, so 11 shows that all ten ticks reached
    // the other clips.
    EXPECT_NE(run.output.find("\"frame\":11"), std::string::npos);
    EXPECT_NE(run.output.find("tour of 2 lines, 0 problems"), std::string::npos);
}

} // namespace
} // namespace brisalm::test
