/*
 * Loads animations from a package folder on disk and from bytes in memory, and checks what the
 * Loader then shows or reports. A request only queues work: nothing arrives until the scheduler
 * runs, so the tests call runDue between the request and the checks. The package folder and the
 * class registry are set on the stage, and a loader off stage has to wait for them. Completions
 * are counted by a listener that the fixture adds in SetUp.
 */
#include "runtime/display/Loader.h"

#include "runtime/anim/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/stage/Stage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace brisalm {
namespace {

namespace fs = std::filesystem;

std::string sceneJson(const std::string& rootClass = "") {
    // The inserted piece ends in a comma, so it can stand before the next key; with no class
    // given, both the class and its parameter are left out.
    std::string cls = rootClass.empty() ? "" : R"("class": ")" + rootClass + R"(", "param": 7, )";
    return R"({"format": "brisalm-anim", "version": 1, "root": "Root", "symbols": {
        "Root": {"kind": "clip", )" +
           cls + R"("frames": 3, "placements": [{"symbol": "Box", "name": "box"}]},
        "Box": {"kind": "shape", "paths": [{"fill": "#ff0000", "commands": [["R", 0, 0, 10, 10]]}]}}})";
}

Loader::Bytes bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// A clip type that can be told from a plain Clip by a dynamic cast and that remembers the
// parameter it was made with.
class Marked : public Clip {
public:
    static std::shared_ptr<Clip> create(const anim::ClassParam& p) {
        auto clip = std::shared_ptr<Marked>(new Marked());
        clip->param = anim::paramNumber(p);
        return clip;
    }
    // Starts at 0, so reading 7 later shows that the parameter really came from the file.
    std::int64_t param = 0;
};

struct LoaderTest : ::testing::Test {
    Scheduler scheduler;
    std::shared_ptr<Stage> stage = Stage::create(scheduler);
    // The process id keeps test runs going on at the same time from sharing the folder, which
    // TearDown deletes.
    fs::path package = fs::path(::testing::TempDir()) / ("loader-" + std::to_string(::getpid()));
    std::shared_ptr<Loader> loader = Loader::create();
    int completes = 0;

    void SetUp() override {
        fs::create_directories(package / "images");
        // The stream is a temporary, so the file is closed and written out at the end of the
        // statement, before any load.
        std::ofstream(package / "images" / "ok.anim") << sceneJson();
        // Cut off after the root key: the file is found but cannot be parsed, which sets this
        // failure apart from a missing file.
        std::ofstream(package / "images" / "bad.anim")
            << R"({"format": "brisalm-anim", "version": 1, "root":)";
        stage->setPackageFolder(package);
        auto registry = std::make_shared<anim::ClassRegistry>();
        registry->add("Marked", &Marked::create);
        stage->setRegistry(registry);
        stage->add(loader);
        // Captures the fixture and not the loader, so the listener does not keep the loader alive
        // in the test that drops it.
        loader->listen(EventType::Complete, [this](Event&) { ++completes; });
    }
    void TearDown() override { fs::remove_all(package); }
};

TEST_F(LoaderTest, PackagedFileArrivesInALaterTurnAndPlays) {
    loader->load("images/ok.anim");
    // The load must not finish inside the call, so that a caller can still add its listeners after
    // asking for the file.
    EXPECT_EQ(loader->content(), nullptr);
    scheduler.runDue();
    auto content = std::dynamic_pointer_cast<Clip>(loader->content());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(content->currentFrame(), 1);
    EXPECT_NE(content->childByName("box"), nullptr);
    stage->tick();
    EXPECT_EQ(content->currentFrame(), 2);
}

TEST_F(LoaderTest, FailuresLeaveTheLoaderEmpty) {
    struct Case {
        const char* path;
        LoadFailure failure;
    };
    // The refused paths are those that climb out of the package, are absolute or are empty.
    // "images/../../x.anim" starts inside but ends one level above the package.
    const Case cases[] = {
        {"images/missing.anim", LoadFailure::NotFound}, {"images/bad.anim", LoadFailure::Parse},
        {"../outside.anim", LoadFailure::Refused},      {"/etc/passwd", LoadFailure::Refused},
        {"images/../../x.anim", LoadFailure::Refused},  {"", LoadFailure::Refused},
    };
    // One loader serves all cases in turn, so each error also has to replace the one before it.
    for (const auto& c : cases) {
        loader->load(c.path);
        scheduler.runDue();
        EXPECT_EQ(loader->content(), nullptr) << c.path;
        ASSERT_TRUE(loader->error()) << c.path;
        EXPECT_EQ(loader->error()->failure, c.failure) << c.path;
    }
    EXPECT_EQ(completes, 0);
}

TEST_F(LoaderTest, ClassNamesInBytesBindOnlyWithCodeImport) {
    loader->loadBytes(bytesOf(sceneJson("Marked")));
    scheduler.runDue();
    // Without permission the class name is ignored and is no error: the root becomes a plain Clip,
    // as the next check shows.
    EXPECT_EQ(std::dynamic_pointer_cast<Marked>(loader->content()), nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<Clip>(loader->content()), nullptr);

    loader->loadBytes(bytesOf(sceneJson("Marked")), {CodeImport::Allowed});
    scheduler.runDue();
    auto marked = std::dynamic_pointer_cast<Marked>(loader->content());
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->param, 7);
    // The second load takes the place of the first content instead of being added beside it.
    EXPECT_EQ(loader->numChildren(), 1u);
}

TEST_F(LoaderTest, NewerRequestReplacesOneUnderWay) {
    loader->load("images/ok.anim");
    // Sent before the scheduler has run, so both requests are pending. Only the later one may have
    // an effect: the good file must not appear, and the error is that of the bytes.
    loader->loadBytes(bytesOf("not an animation"));
    scheduler.runDue();
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_EQ(loader->error()->failure, LoadFailure::Parse);
}

TEST_F(LoaderTest, LoaderDroppedWhileLoadingShowsNothingLater) {
    std::weak_ptr<Loader> weak = loader;
    loader->load("images/ok.anim");
    stage->remove(loader);
    loader.reset();
    // The queued read must not own the loader. If it did, the pointer would still be valid here,
    // before the scheduler runs.
    EXPECT_TRUE(weak.expired());
    scheduler.runDue(); // the posted read finds no loader
    EXPECT_EQ(completes, 0);
}

TEST_F(LoaderTest, RequestOffStageWaitsUntilItJoins) {
    auto offStage = Loader::create();
    offStage->load("images/ok.anim");
    // Running the scheduler has no effect yet, because the request is only remembered. Joining the
    // stage starts it, and it then needs a turn of its own.
    scheduler.runDue();
    EXPECT_EQ(offStage->content(), nullptr);
    stage->add(offStage);
    scheduler.runDue();
    EXPECT_NE(offStage->content(), nullptr);
}

} // namespace
} // namespace brisalm
