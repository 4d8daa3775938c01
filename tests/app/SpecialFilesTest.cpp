// Files that are not what they seem, in every place the app reads one: the page's picture and
// text files leave their pane empty, the main file (packaged or given by --main) stops the start
// with a clear error. Each answers at once (a FIFO must not block, an endless file must not be
// read) and without holding more memory than a normal run.
#include "app/ClassBindings.h"
#include "app/HeadlessDriver.h"
#include "pages/Pane.h"
#include "runtime/anim/Limits.h"
#include "runtime/stage/Stage.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace brisalm::app {
namespace {

namespace fs = std::filesystem;

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Special {
    const char* kind;
    std::function<void(const fs::path&)> make;
    const char* described; // what the main file's error says
};

const Special specials[] = {
    {"directory", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
    {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
    {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     "not a regular file"},
    {"over-size file", // sparse: its size is refused before a byte is read
     [](const fs::path& p) {
         std::ofstream(p).put('x');
         fs::resize_file(p, anim::limits::maxInputBytes + 1);
     },
     "too large"},
    // A regular file whose read fails, for any user (root reads a file of mode 000).
    {"unreadable file", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }, "unreadable"},
};

struct SpecialFiles : ::testing::Test {
    fs::path folder = fs::path(::testing::TempDir()) / "brisalm-special-files";

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder / "images");
        fs::create_directories(folder / "text");
    }
    void TearDown() override { fs::remove_all(folder); }

    void replace(const fs::path& file, const Special& special) {
        fs::remove_all(file);
        special.make(file);
    }

    // The pane of character 1 after its read.
    template <class P> std::shared_ptr<P> loadPane() {
        Scheduler scheduler;
        auto stage = Stage::create(scheduler);
        stage->setPackageFolder(folder);
        stage->setRegistry(makeClassRegistry());
        auto pane = P::create(1);
        stage->add(pane);
        pane->start();
        scheduler.runDue();
        stage->removeAll();
        return pane;
    }

    static void expectEmpty(const std::shared_ptr<Loader>& loader) {
        EXPECT_EQ(loader->content(), nullptr);
        ASSERT_TRUE(loader->error());
        EXPECT_EQ(loader->error()->failure, LoadFailure::Unreadable);
    }

    std::string startError(const fs::path& mainFile) {
        HeadlessDriver driver({folder, mainFile});
        EXPECT_FALSE(driver.start());
        return driver.error();
    }
};

TEST_F(SpecialFiles, LeaveThePaneEmptyOrStopTheStartWithAClearError) {
    long before = peakKilobytes();
    for (const Special& special : specials) {
        SCOPED_TRACE(special.kind);
        replace(folder / "images/image_001.anim", special);
        expectEmpty(loadPane<pages::ImagePane>()->myLoader());
        replace(folder / "text/text_001.anim", special);
        expectEmpty(loadPane<pages::TextPane>()->myLoader2());

        replace(folder / "main.anim", special);
        EXPECT_EQ(startError(""),
                  "cannot read " + (folder / "main.anim").string() + ": " + special.described);
        replace(folder / "other.anim", special);
        EXPECT_EQ(startError(folder / "other.anim"),
                  "cannot read " + (folder / "other.anim").string() + ": " + special.described);
    }
    // Nothing was read whole: an endless or huge file would have raised the peak by far more.
    EXPECT_LT(peakKilobytes() - before, 16 * 1024);
}

} // namespace
} // namespace brisalm::app
