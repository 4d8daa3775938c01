// The video item with the network down (the probe is refused): set-up, the tap, the status
// handler's branches over stored copies, and the item's handlers for a download's reports.
#include "VideoFixture.h"
#include "app/Tour.h"
#include "video/VideoLimits.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisalm::video::test {
namespace {

// Drives a page's video item through set-up, a tap, the report and the outcome, using real files
// under a temporary device root. Entering a page makes an item and sets it up from the files
// present at that moment; a tap moves it to Probing, and the report then ends in Showing or
// Offline depending on the stored copies. Tests that loop over cases share one app, so they wipe
// the storage folder or replace the file, then go to cb2 and back to cb1 to get a fresh item. The
// download tests call the item's progress and completion handlers directly, with no transfer
// behind them.
const std::string file001 = "video_001.anim";

// The app is already running when a test body starts, so files a test writes are noticed only at a
// later page entry or at the report after a tap.
class VideoItemTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        startApp();
    }
    // Taps the item and waits for the probe's report.
    void tapAndAwait(const std::shared_ptr<VideoItem>& item) {
        // The item must be armed when this is called, since a tap on a disarmed button starts
        // nothing and the first two checks would fail. All the checks are non-fatal, so the caller
        // still goes on to check its own state.
        tap(item);
        EXPECT_TRUE(item->monitor()->running());
        EXPECT_TRUE(item->monitor()->hasListeners(EventType::Status));
        awaitNetwork();
        EXPECT_FALSE(item->monitor()->running()) << "stopped after its one report";
        EXPECT_FALSE(item->monitor()->hasListeners(EventType::Status))
            << "the status handler detached itself";
    }
};

// The set-up asks only whether something exists at either lookup path, not whether it is a usable
// video. That is why two wrong bytes, or even a folder, give frame 2, while a file of another stem
// gives frame 1.
TEST_F(VideoItemTest, SetUpArmsTheButtonAndShowsWhetherEitherLookupFileExists) {
    const io::Bytes wrong{'n', 'o'};
    struct Case {
        const char* what;
        std::vector<std::string> files; // device paths
        bool folder = false;            // a folder at the first lookup path
        int vv;
    } cases[] = {
        {"first", {firstFolder + file001}, false, 2},
        {"second", {secondFolder + file001}, false, 2},
        {"both", {firstFolder + file001, secondFolder + file001}, false, 2},
        {"neither, other stems only", {firstFolder + std::string("video_002.anim")}, false, 1},
        {"folders missing", {}, false, 1},
        {"a folder at the first", {}, true, 2},
    };
    for (const auto& c : cases) {
        // Files of the previous case would otherwise satisfy this one: "neither" would still find
        // what "both" wrote.
        fs::remove_all(m_root / "storage");
        for (const auto& file : c.files) {
            put(file, wrong); // existence only: content that fails the check still counts
        }
        if (c.folder) {
            fs::create_directories(host(firstFolder + file001));
        }
        // Going through another page forces a new item, because the lookup under test happens in
        // the set-up of an item and not while it stays on its page.
        enter("cb2");
        auto video = enter("cb1");
        ASSERT_TRUE(video) << c.what;
        EXPECT_EQ(video->stem(), "001");
        EXPECT_EQ(video->state(), VideoState::Ready) << c.what;
        EXPECT_EQ(video->currentFrame(), 2);
        EXPECT_FALSE(video->playing());
        // A missing file changes only this frame; the button is armed and the state is Ready in
        // both outcomes.
        EXPECT_EQ(video->vv()->currentFrame(), c.vv) << c.what;
        EXPECT_TRUE(video->armed());
        EXPECT_FALSE(video->loading()->visible());
        EXPECT_EQ(video->count(), 0);
        EXPECT_EQ(video->lookupFiles().first, firstFolder + file001);
        EXPECT_EQ(video->lookupFiles().second, secondFolder + file001);
    }
}

// The stem follows the page label: cb1 is padded to 001 and cb15 to 015, cb100 keeps its three
// digits, and AboutUs is used as it stands.
TEST_F(VideoItemTest, EachPageAndTheAboutScreenCarryTheItemOfTheirStem) {
    for (auto [label, stem] :
         {std::pair{"cb1", "001"}, {"cb15", "015"}, {"cb100", "100"}, {"AboutUs", "AboutUs"}}) {
        // The root is moved directly, so that the item can be seen before the tick that sets it
        // up.
        driver().root()->gotoAndStop(label);
        auto created = item();
        ASSERT_TRUE(created) << label;
        EXPECT_EQ(created->currentFrame(), 1) << "made at frame 1, set up at the next tick";
        // Until that tick the state, the loader and the count are all unset, so code that meets an
        // item this early must allow for empty values.
        EXPECT_FALSE(created->state());
        EXPECT_FALSE(created->myloader1());
        EXPECT_FALSE(created->count());
        driver().tick(1);
        auto video = item();
        // The tick sets up the existing object and does not replace it, so a pointer taken before
        // the tick stays the page's item.
        EXPECT_EQ(video, created);
        EXPECT_EQ(video->stem(), stem);
        EXPECT_EQ(video->state(), VideoState::Ready);
    }
}

TEST_F(VideoItemTest, ATapDisarmsShowsTheSpinnerStopsSoundAndWaitsForTheReport) {
    auto video = enter("cb1");
    // Written after the item was set up, so the set-up found no file. This lets the test tell the
    // set-up's lookup from the one made at the report.
    put(firstFolder + file001, sampleVideo("001"));
    // Stops are compared with a baseline because starting the app and entering the page may
    // already have added to the count.
    const auto stops = driver().mixer().stopAllCount();
    const auto status = video->status1()->text();
    tap(video);
    EXPECT_EQ(video->state(), VideoState::Probing);
    EXPECT_FALSE(video->armed());
    EXPECT_TRUE(video->loading()->visible());
    EXPECT_EQ(driver().mixer().stopAllCount(), stops + 1);
    EXPECT_EQ(video->myloader1()->requestCount(), 0) << "nothing is read before the report";
    EXPECT_EQ(video->status1()->text(), status);
    EXPECT_EQ(video->vv()->currentFrame(), 1) << "the set-up's answer stands";
    // The second tap comes while the probe is pending; the unchanged stop count shows that it did
    // not start a second attempt.
    tap(video);
    EXPECT_EQ(driver().mixer().stopAllCount(), stops + 1) << "a disarmed button does nothing";

    awaitNetwork();
    EXPECT_EQ(video->state(), VideoState::Showing) << "the file written after the tap is found at the report";
}

// With the network down a stored copy is enough: its bytes end up in the buffer, the item moves to
// "ss", and the loader is placed above the other children of mc1.
TEST_F(VideoItemTest, AStoredCopyThatPassesIsShownWithTheNetworkDown) {
    const auto good = sampleVideo("001");
    auto video = enter("cb1");
    put(firstFolder + file001, good);
    tapAndAwait(video);
    EXPECT_EQ(video->state(), VideoState::Showing);
    EXPECT_EQ(video->currentLabel(), "ss");
    EXPECT_EQ(*video->byteBuffer(), good);
    EXPECT_EQ(video->count(), 0);
    EXPECT_EQ(video->mc1()->childAt(video->mc1()->numChildren() - 1), video->myloader1()) << "topmost";
    // Unlike Offline, Showing leaves the button disarmed, so the further tap below has no effect.
    EXPECT_FALSE(video->armed());
    driver().tick(1);
    EXPECT_TRUE(video->myloader1()->content()) << "the video arrives in a later turn";

    const auto stops = driver().mixer().stopAllCount();
    tap(video);
    EXPECT_EQ(driver().mixer().stopAllCount(), stops);
    EXPECT_EQ(video->state(), VideoState::Showing);

    // Showing does not outlive the page: coming back makes a different item that is Ready again
    // and has loaded nothing, although the file is still stored.
    auto again = enter("cb2");
    again = enter("cb1");
    EXPECT_NE(again, video);
    EXPECT_EQ(again->state(), VideoState::Ready);
    EXPECT_EQ(again->currentFrame(), 2);
    EXPECT_EQ(again->myloader1()->requestCount(), 0);
}

// Each lookup file is read and checked in turn, and the first one that passes is shown. A file
// that fails is neither deleted nor repaired, and the item goes Offline only when no file passes.
TEST_F(VideoItemTest, LookupFilesThatFailTheCheckArePassedOverInOrder) {
    const auto good = sampleVideo("001");
    // One extra byte at the end leaves the whole valid video as a prefix, so a check that ignored
    // the length would wrongly accept it.
    io::Bytes longer = good;
    longer.push_back('!');
    const io::Bytes shorter(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    struct Case {
        const char* what;
        std::optional<io::Bytes> first, second;
        VideoState state;
        // A lookup file that is absent leaves the buffer as it was: with the first cut short and
        // no second, the buffer still holds the short bytes. With neither file it is empty.
        std::optional<io::Bytes> buffer; // what the item read last
    } cases[] = {
        {"first passes", good, std::nullopt, VideoState::Showing, good},
        {"first passes, second too", good, good, VideoState::Showing, good},
        {"first longer and failing, second passes", longer, good, VideoState::Showing, good},
        {"first empty, second passes", io::Bytes{}, good, VideoState::Showing, good},
        {"only the second, cut short", std::nullopt, shorter, VideoState::Offline, shorter},
        {"first cut short, none second", shorter, std::nullopt, VideoState::Offline, shorter},
        {"first empty", io::Bytes{}, std::nullopt, VideoState::Offline, io::Bytes{}},
        {"neither", std::nullopt, std::nullopt, VideoState::Offline, io::Bytes{}},
        {"another stem's video", sampleVideo("002"), std::nullopt, VideoState::Offline, sampleVideo("002")},
    };
    for (const auto& c : cases) {
        fs::remove_all(m_root / "storage");
        if (c.first) {
            put(firstFolder + file001, *c.first);
        }
        if (c.second) {
            put(secondFolder + file001, *c.second);
        }
        enter("cb2");
        auto video = enter("cb1");
        tapAndAwait(video);
        EXPECT_EQ(video->state(), c.state) << c.what;
        EXPECT_EQ(*video->byteBuffer(), c.buffer) << c.what;
        EXPECT_EQ(stored(firstFolder + file001), c.first) << c.what << ": the item alters no stored file";
        if (c.state == VideoState::Offline) {
            EXPECT_EQ(video->currentFrame(), 2);
            EXPECT_GE(video->ww()->currentFrame(), 2) << c.what;
            EXPECT_FALSE(video->loading()->visible()) << c.what << ": the attempt ended";
            // An Offline item can be tapped again, so a failed attempt must hide the spinner and
            // arm the button.
            EXPECT_TRUE(video->armed()) << c.what;
            EXPECT_EQ(video->myloader1()->requestCount(), 0);
        }
    }
}

// Here the first path exists but yields no bytes at all, in three ways: a folder, a FIFO, and a
// file one byte over the limit. None of them may stop the search before the second path.
TEST_F(VideoItemTest, AFirstLookupFileThatCannotBeReadIsPassedOverForTheSecond) {
    const auto good = sampleVideo("001");
    const std::string first = firstFolder + file001;
    auto makeFolder = [&] { fs::create_directories(host(first)); };
    // A plain blocking open of a FIFO without a writer waits forever, so a careless read would
    // hang the test instead of failing it.
    auto makeFifo = [&] {
        fs::create_directories(host(firstFolder));
        ASSERT_EQ(::mkfifo(host(first).c_str(), 0600), 0);
    };
    auto makeTooLarge = [&] {
        put(first, {});
        fs::resize_file(host(first), video::maxVideoBytes + 1); // sparse: nothing is written
    };
    // The lambdas have different types; wrapping them in std::function lets one loop run them.
    for (const auto& make : {std::function<void()>(makeFolder), std::function<void()>(makeFifo),
                             std::function<void()>(makeTooLarge)}) {
        fs::remove_all(m_root / "storage");
        make();
        put(secondFolder + file001, good);
        enter("cb2");
        auto video = enter("cb1");
        EXPECT_EQ(video->vv()->currentFrame(), 2);
        tapAndAwait(video);
        EXPECT_EQ(video->state(), VideoState::Showing);
        EXPECT_EQ(*video->byteBuffer(), good) << "read from the second file";
    }
}

TEST_F(VideoItemTest, TheSetUpClearsLeftoverWritesButNotOneInProgress) {
    const std::string folder = firstFolder;
    // In order: a leftover of this stem, one of this stem that will be locked, one of another
    // stem, and the finished video itself. Only the first may be removed.
    const std::vector<std::string> names = {".video_001.anim.k1LLed", ".video_001.anim.inUse0",
                                            ".video_003.anim.other0", "video_001.anim"};
    for (const auto& name : names) {
        put(folder + name, {'x'});
    }
    // Another process's write in progress holds its temporary file locked.
    int held = ::open(host(folder + names[1]).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // An flock lock belongs to the open file description, so a separate open conflicts with this
    // one even in the same process. The descriptor must stay open until cb1 has been entered, as
    // closing it drops the lock.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    enter("cb2");
    enter("cb1");
    ::close(held);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(host(folder))) {
        left.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".video_001.anim.inUse0", ".video_003.anim.other0",
                                              "video_001.anim"}))
        << "only the unheld leftover of this stem goes";
}

TEST_F(VideoItemTest, TheWarningFadesOutAndPlaysAgainAtTheNextFailure) {
    auto video = enter("cb1");
    tapAndAwait(video);
    ASSERT_EQ(video->state(), VideoState::Offline);
    EXPECT_EQ(video->ww()->currentFrame(), 2);
    EXPECT_TRUE(video->ww()->playing());
    driver().advance(3000);
    EXPECT_GT(video->ww()->numChildren(), 0) << "still shown after three seconds";
    driver().advance(1000);
    EXPECT_FALSE(video->ww()->playing());
    EXPECT_EQ(video->ww()->numChildren(), 0) << "faded out and gone";
    EXPECT_EQ(video->ww()->currentFrame(), video->ww()->totalFrames());

    // The failure armed the button again, so the same item can be tapped without leaving the page.
    // The second failure must go back to frame 2 from the last frame, where the first run ended.
    tapAndAwait(video);
    EXPECT_EQ(video->state(), VideoState::Offline);
    EXPECT_EQ(video->ww()->currentFrame(), 2) << "played again";
    EXPECT_TRUE(video->ww()->playing());
}

TEST_F(VideoItemTest, LinksAtALookupPathAreFollowedInsideTheDeviceOnly) {
    const auto good = sampleVideo("001");
    put("/elsewhere/copy.anim", good);
    // Lies beside the device root, not under it, so a link to it leads out of the device tree. The
    // bytes are valid, so only the location can make the case go Offline.
    const fs::path outside = m_root.parent_path() / (m_root.filename().string() + "-outside.anim");
    std::ofstream(outside, std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), long(good.size()));
    fs::create_directories(host(firstFolder));
    for (auto [target, state] : {std::pair{host("/elsewhere/copy.anim"), VideoState::Showing},
                                 std::pair{outside, VideoState::Offline}}) {
        // Removes the link itself and not its target; create_symlink fails when the name is taken.
        // On the first pass there is nothing to remove, which is not an error.
        fs::remove(host(firstFolder + file001));
        fs::create_symlink(target, host(firstFolder + file001));
        enter("cb2");
        auto video = enter("cb1");
        // The set-up and the later read must agree: a link that leads outside counts as no file in
        // both.
        EXPECT_EQ(video->vv()->currentFrame(), state == VideoState::Showing ? 2 : 1);
        tapAndAwait(video);
        EXPECT_EQ(video->state(), state) << target;
    }
    fs::remove(outside);
}

TEST_F(VideoItemTest, ThePercentageIsTheRoundedShareOfTheAnnouncedBytes) {
    auto video = enter("cb1");
    struct Case {
        double received, announced;
        const char* text;
    } cases[] = {
        {0, 200, "0%"},     {1, 200, "1%"},
        {1, 8, "13%"},      {23, 40, "57%"},
        {198, 200, "99%"},  {199, 200, "100%"},
        {200, 200, "100%"}, {201, 200, "100%"},
        {202, 200, "101%"}, {5e9, 1, "500000000000%"},
    };
    for (const auto& c : cases) {
        video->onProgress(c.received, c.announced);
        EXPECT_EQ(video->status1()->text(), c.text) << c.received << " of " << c.announced;
    }
    // With nothing announced the division would give NaN or infinity; the text must then hold no
    // digit, whatever has been received.
    for (double received : {0.0, 1.0, 1e12}) {
        video->onProgress(received, 0);
        EXPECT_EQ(video->status1()->text().find_first_of("0123456789"), std::string::npos) << received;
    }
}

// The body's check decides whether the file is written, and the progress text decides whether the
// item settles. At 99% or 101% a good body is stored, yet the item stays disarmed with its spinner
// showing; at 100%, or with no length announced, it returns to Ready.
TEST_F(VideoItemTest, ACompletionKeepsOnlyABodyThatPassesAndMarksStoredOnceWritten) {
    const auto good = sampleVideo("001");
    const io::Bytes wrong{'w', 'r', 'o', 'n', 'g'};
    const std::string written = firstFolder + file001;
    enum class After { Ready, Downloading, Offline };
    struct Case {
        const char* what;
        std::optional<std::pair<double, double>> report; // received, announced; none: the text as placed
        io::Bytes body;
        After after;
    } cases[] = {
        {"100%", std::pair{200.0, 200.0}, good, After::Ready},
        {"99%", std::pair{198.0, 200.0}, good, After::Downloading},
        {"101%", std::pair{202.0, 200.0}, good, After::Downloading},
        {"no length", std::pair{4.0, 0.0}, good, After::Ready},
        {"as placed", std::nullopt, good, After::Downloading},
        {"100%, a body that fails its digest", std::pair{5.0, 5.0}, wrong, After::Offline},
        {"no length, another stem's body", std::pair{4.0, 0.0}, sampleVideo("002"), After::Offline},
    };
    for (const auto& c : cases) {
        fs::remove_all(m_root / "storage");
        enter("cb2");
        auto video = enter("cb1");
        tap(video); // the item waits for its report: a download's reports stand in for it here
        if (c.report) {
            video->onProgress(c.report->first, c.report->second);
        }
        // Taken before the completion, because whether the text is visible at this point depends
        // on the case; the check below only requires that a completion never makes it appear.
        const bool visibleBefore = video->status1()->visible();
        ::testing::internal::CaptureStderr();
        video->complete_handler1(c.body);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // A rejected body leaves no file at all, while the Downloading cases do leave one.
        EXPECT_EQ(stored(written), c.after == After::Offline ? std::nullopt : std::optional(good)) << c.what;
        EXPECT_EQ(video->armed(), c.after != After::Downloading) << c.what;
        EXPECT_EQ(video->vv()->currentFrame(), c.after == After::Ready ? 2 : 1) << c.what;
        EXPECT_EQ(video->loading()->visible(), c.after == After::Downloading) << c.what;
        EXPECT_EQ(video->status1()->visible(), c.after == After::Downloading && visibleBefore) << c.what;
        EXPECT_EQ(video->ww()->currentFrame() >= 2, c.after == After::Offline) << c.what;
        EXPECT_EQ(err.empty(), c.after != After::Offline) << c.what << ": " << err;
        if (c.after == After::Offline) {
            EXPECT_EQ(video->state(), VideoState::Offline);
            // The whole of stderr is compared, so a changed wording or any additional output
            // during the completion fails here.
            EXPECT_EQ(err, "brisalm: video 001: download failed: the body does not match its digest\n");
        }
        if (c.after == After::Ready) {
            EXPECT_EQ(video->state(), VideoState::Ready);
            // A later completion with no report of its own reads the text left behind.
            video->complete_handler1(good);
            EXPECT_EQ(video->state(), VideoState::Ready);
            EXPECT_FALSE(video->status1()->visible());
        }
    }
}

// Runs the same failure through a tour script. Each dump writes one JSON line, and the await
// between the last two lets the report arrive; without it the final dump could still read Probing.
TEST_F(VideoItemTest, ATourAwaitsTheProbeAndDumpsTheItemsState) {
    enter("cb1");
    std::istringstream tour("dump video\ntap video.btn1\ndump video\nawait 10000\ndump video\n");
    std::ostringstream out, err;
    auto result = app::runTour(driver(), tour, out, err, m_root);
    EXPECT_EQ(result.problems, 0) << err.str();
    std::istringstream lines(out.str());
    std::vector<std::string> states;
    for (std::string line; std::getline(lines, line);) {
        // Parsing throws on a line that is not JSON, and at() throws when "state" is missing, so
        // the tour's output may hold nothing but dumps.
        states.push_back(nlohmann::json::parse(line).at("state"));
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Ready", "Probing", "Offline"}));
}

} // namespace
} // namespace brisalm::video::test
