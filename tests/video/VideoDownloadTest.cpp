// The video items against the real demo server: downloads with their percentage, where the
// written file is found again, work that runs on after its screen has been left, and the
// faults of the network and of storage.
#include "DemoServer.h"
#include "VideoFixture.h"
#include "video/VideoLimits.h"

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisalm::video::test {
namespace {

// Gives the inode number of `path`, or 0 when it cannot be examined. A rewrite in place keeps the
// number, while a file put in its place brings another, so comparing two results tells which
// happened. Two missing files would compare equal, at 0.
ino_t statInode(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The stored name for stem 001. The folder constants end in '/', so folder + file001 is a whole
// device path.
const std::string file001 = "video_001.anim";

// One server process is shared by the suite, while the base class gives each test a device root of
// its own. The `mode` of a request picks the server's behaviour, so tests with different faults do
// not disturb one another.
class VideoDownloadTest : public VideoTest {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<brisalm::test::DemoServer>(); }
    // Ends the child process at a fixed point, rather than whenever static objects happen to be
    // destroyed.
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server with port 0.
        ASSERT_TRUE(s_server->started()) << "the demo server did not start";
        VideoTest::SetUp();
    }
    // The server's content in `mode` ("" for plain), with its probe answering.
    NetworkPlaces served(const std::string& mode = "") const {
        // The mode becomes the first part of the path: "slow" gives base() + "/slow". The CA file
        // goes along because the server's certificate is checked against it.
        return {.probe = s_server->probe(),
                .contentBase = mode.empty() ? s_server->base() : s_server->url("/" + mode),
                .caFile = s_server->caFile()};
    }
    // Taps and runs the network until it is idle.
    void tapAndAwait(const std::shared_ptr<VideoItem>& item) {
        tap(item);
        awaitNetwork();
    }
    // The names in a device folder, temporary files included.
    std::vector<std::string> listing(const std::string& deviceFolder) const {
        std::vector<std::string> names;
        // With an error code, a missing folder gives an iterator already at its end, so the result
        // is an empty list rather than an exception.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(host(deviceFolder), error)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified; sorting lets callers compare against a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::unique_ptr<brisalm::test::DemoServer> s_server;
};

std::unique_ptr<brisalm::test::DemoServer> VideoDownloadTest::s_server;

TEST_F(VideoDownloadTest, ADownloadShowsItsPercentageStoresTheVideoAndTheNextTapShowsIt) {
    startApp(served("slow"));
    auto video = enter("cb1");
    // Kept from before the first tap, so that the second tap can be shown to restart this object
    // rather than make another.
    const auto monitor = video->monitor();
    tap(video);
    std::vector<std::string> texts;
    bool tappedWhileDownloading = false;
    // await(2) returns false while work is still pending, so the body looks at the item in short
    // steps during the download. "slow" makes the download last long enough to be caught in the
    // act.
    while (!driver().await(2)) {
        // Stores a text just when it differs from the last one, so a percentage that stays for
        // several steps is recorded once.
        if (texts.empty() || texts.back() != video->status1()->text()) {
            texts.push_back(video->status1()->text());
        }
        // The flag limits the extra tap to one, and is checked after the loop: without that, a
        // download too quick to be seen would skip these checks unnoticed.
        if (video->state() == VideoState::Downloading && !tappedWhileDownloading) {
            EXPECT_TRUE(video->loading()->visible());
            EXPECT_FALSE(video->armed());
            // Taken just before the tap, so an unchanged count shows that the tap did not reach
            // the step that stops the sounds.
            const auto stops = driver().mixer().stopAllCount();
            tap(video);
            EXPECT_EQ(driver().mixer().stopAllCount(), stops) << "a tap while downloading does nothing";
            EXPECT_FALSE(video->monitor()->running());
            tappedWhileDownloading = true;
        }
    }
    EXPECT_TRUE(tappedWhileDownloading);
    ASSERT_FALSE(texts.empty());
    // Which percentages appear depends on timing, so one intermediate value is enough: "42%" would
    // count, "" and "100%" would not.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return !t.empty() && t != "100%" && t.back() == '%';
    })) << "a percentage below 100 was shown on the way";
    EXPECT_EQ(video->state(), VideoState::Ready);
    EXPECT_EQ(video->status1()->text(), "100%");
    EXPECT_FALSE(video->status1()->visible());
    EXPECT_FALSE(video->loading()->visible());
    EXPECT_EQ(video->vv()->currentFrame(), 2);
    EXPECT_TRUE(video->armed());
    EXPECT_EQ(video->currentFrame(), 2) << "a download does not show its video";
    EXPECT_EQ(stored(firstFolder + file001), sampleVideo("001"));
    // Exact equality also proves that no temporary file stayed beside the video.
    EXPECT_EQ(listing(firstFolder), std::vector<std::string>{file001});

    tap(video);
    EXPECT_EQ(video->monitor(), monitor) << "the same monitor, started again";
    EXPECT_TRUE(monitor->running());
    awaitNetwork();
    EXPECT_EQ(video->state(), VideoState::Showing);
    EXPECT_EQ(*video->byteBuffer(), sampleVideo("001"));
}

// This label is its own stem, where "cb1" stands for stem "001".
TEST_F(VideoDownloadTest, TheAboutItemDownloadsItsOwnStem) {
    startApp(served());
    auto video = enter("AboutUs");
    tapAndAwait(video);
    EXPECT_EQ(video->state(), VideoState::Ready);
    // The std::string is needed: firstFolder is a character pointer, and two of those cannot be
    // added.
    EXPECT_EQ(stored(firstFolder + std::string("video_AboutUs.anim")), sampleVideo("AboutUs"));
    tapAndAwait(video);
    EXPECT_EQ(video->state(), VideoState::Showing);
}

// Writing follows the user folder, but looking up goes through firstFolder and secondFolder. A
// user folder outside both gives a file that is written correctly and still not found.
TEST_F(VideoDownloadTest, TheWrittenFileIsFoundOnlyWhereTheUserFolderIsALookupRoot) {
    struct Case {
        std::string userFolder;
        std::optional<std::string> found; // the lookup folder that holds the written file
    } cases[] = {
        {"/storage/emulated/0/", firstFolder},
        {"/storage/sdcard0", secondFolder},
        {"/home/reader/", std::nullopt},
    };
    for (const auto& c : cases) {
        // The cases share one device root, so a video left by the case before would be found and
        // no download would take place.
        fs::remove_all(m_root / "storage");
        startApp(served("slow"), c.userFolder);
        auto video = enter("cb7");
        tapAndAwait(video);
        ASSERT_EQ(video->state(), VideoState::Ready) << c.userFolder;
        // A user folder may come with or without its final '/'. "/storage/sdcard0" gets one added
        // and gives "/storage/sdcard0/Movalde/Brisalm/Video/", which is secondFolder.
        std::string folder =
            c.userFolder + (c.userFolder.back() == '/' ? "" : "/") + "Movalde/Brisalm/Video/";
        EXPECT_EQ(stored(folder + "video_007.anim"), sampleVideo("007")) << c.userFolder;

        // The second tap finds the file, or downloads again with the percentage text hidden.
        tap(video);
        if (c.found) {
            awaitNetwork();
            EXPECT_EQ(video->state(), VideoState::Showing) << c.userFolder;
            continue;
        }
        // Collected over the whole wait, since Downloading is a passing state that is gone once
        // the network is idle.
        bool downloading = false;
        while (!driver().await(1)) {
            downloading = downloading || video->state() == VideoState::Downloading;
            EXPECT_FALSE(video->status1()->visible()) << "hidden for the rest of the item's life";
        }
        EXPECT_TRUE(downloading);
        EXPECT_EQ(video->state(), VideoState::Ready);
        // Going to another screen and back makes a new item, whose set-up looks for the file
        // afresh; frame 1 means it found none.
        enter("cb8");
        EXPECT_EQ(enter("cb7")->vv()->currentFrame(), 1) << "never found at a lookup location";
    }
}

// Each case starts with an unusable file in place. That shows both outcomes: a good body replaces
// it, and a failed attempt leaves it byte for byte as it was.
TEST_F(VideoDownloadTest, EveryAttemptEndsAndOnlyABodyThatPassesIsKept) {
    const io::Bytes earlier{'o', 'l', 'd'}; // fails the check, so the tap downloads
    struct Case {
        std::string what;
        NetworkPlaces places;
        // Compared as a prefix, so causes whose ending varies stop at "download failed: ". The
        // offline case names no probe and so gets the refused default, which ends the attempt
        // before any download.
        std::string cause; // in the line on stderr; empty: the video is stored
    } cases[] = {
        {"no length announced", served("nolength"), ""},
        {"error status", served("error"), "download failed: HTTP 500"},
        {"not found", served("no-such-folder"), "download failed: HTTP 404"},
        {"cut body", served("cut"), "download failed: "},
        {"reset", served("reset"), "download failed: "},
        {"stall", served("stall"), "download failed: "},
        {"wrong bytes", served("corrupt"), "download failed: the body does not match its digest"},
        {"another stem's body", served("other"), "download failed: the body does not match its digest"},
        {"over the cap", served("oversize"), "download failed: body of "},
        {"redirect to http", served("redirect-http"), "download failed: "},
        {"untrusted certificate",
         {.probe = s_server->probe(), .contentBase = s_server->untrusted(), .caFile = s_server->caFile()},
         "download failed: "},
        {"offline", {.contentBase = s_server->base(), .caFile = s_server->caFile()}, "no network"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_root / "storage");
        // Must come before the app starts: the set-up then finds a file and puts `vv` on frame 2,
        // which is checked below for failed attempts too.
        put(firstFolder + file001, earlier);
        startApp(c.places);
        auto video = enter("cb1");
        ::testing::internal::CaptureStderr();
        tapAndAwait(video);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(video->loading()->visible());
        EXPECT_FALSE(video->status1()->visible());
        EXPECT_TRUE(video->armed());
        EXPECT_EQ(video->vv()->currentFrame(), 2) << "stored, or as the set-up found it";
        if (c.cause.empty()) {
            EXPECT_EQ(video->state(), VideoState::Ready);
            EXPECT_EQ(video->ww()->currentFrame(), 1);
            EXPECT_EQ(stored(firstFolder + file001), sampleVideo("001"));
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(video->state(), VideoState::Offline);
            EXPECT_EQ(video->ww()->currentFrame(), 2);
            EXPECT_TRUE(video->ww()->playing());
            EXPECT_EQ(stored(firstFolder + file001), earlier) << "nothing unusable is kept";
            EXPECT_TRUE(err.starts_with("brisalm: video 001: " + c.cause)) << err;
            // One newline means one line per failed attempt, with no further messages from other
            // layers.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
        EXPECT_EQ(listing(firstFolder), std::vector<std::string>{file001});

        // The next tap runs the whole road again: a new probe, the lookups, the download.
        tap(video);
        // Read before the network is run again, so the state is still the one the tap itself set.
        EXPECT_EQ(video->state(), VideoState::Probing);
        EXPECT_TRUE(video->monitor()->running());
        EXPECT_TRUE(video->loading()->visible());
        ::testing::internal::CaptureStderr();
        awaitNetwork();
        ::testing::internal::GetCapturedStderr();
        // A stored video is found by this tap and shown; with a fault, the same fault meets the
        // new attempt.
        EXPECT_EQ(video->state(), c.cause.empty() ? VideoState::Showing : VideoState::Offline);
    }
}

// What stands at the target path decides the outcome: a FIFO or an oversized file can be replaced
// by a new file, but a folder cannot, nor can a path be made beneath a plain file.
TEST_F(VideoDownloadTest, ADownloadReplacesAnUnreadableFirstFileOrEndsWhereItCannot) {
    const std::string first = firstFolder + file001;
    struct Case {
        const char* what;
        std::function<void()> make;
        bool replaced;
    } cases[] = {
        {"a FIFO",
         [&] {
             // mkfifo does not make parent folders. A FIFO without a writer blocks an ordinary
             // open for reading, so a lookup that opened it that way would hang here.
             fs::create_directories(host(firstFolder));
             ASSERT_EQ(::mkfifo(host(first).c_str(), 0600), 0);
         },
         true},
        {"a file over the cap",
         [&] {
             put(first, {});
             // Growing the file writes no data, so a size one byte over the cap takes almost no
             // disk space.
             fs::resize_file(host(first), video::maxVideoBytes + 1); // sparse
         },
         true},
        {"a folder", [&] { fs::create_directories(host(first)); }, false},
        {"a file where the Movalde folder must go", [&] { put("/storage/emulated/0/Movalde", {'x'}); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_root / "storage");
        // Runs before the app starts, so that the item's set-up already meets the obstacle.
        c.make();
        startApp(served());
        auto video = enter("cb1");
        ::testing::internal::CaptureStderr();
        tapAndAwait(video);
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (c.replaced) {
            EXPECT_EQ(video->state(), VideoState::Ready);
            EXPECT_EQ(stored(first), sampleVideo("001"));
            continue;
        }
        EXPECT_EQ(video->state(), VideoState::Offline) << "a failed write is not shown as saved";
        // A folder of the video's name still counts as something found, so `vv` is on 2; with a
        // file in place of Movalde the path cannot exist, and `vv` stays on 1.
        EXPECT_EQ(video->vv()->currentFrame(), fs::exists(host(first)) ? 2 : 1);
        EXPECT_TRUE(video->armed());
        EXPECT_TRUE(err.starts_with("brisalm: video 001: download failed: cannot write " + first)) << err;
    }
}

// The counterpart of the "redirect to http" case, which must fail: following a redirect depends on
// staying within https.
TEST_F(VideoDownloadTest, ARedirectWithinHttpsIsFollowed) {
    startApp(served("redirect"));
    auto video = enter("cb1");
    tapAndAwait(video);
    EXPECT_EQ(video->state(), VideoState::Ready);
    EXPECT_EQ(stored(firstFolder + file001), sampleVideo("001"));
}

TEST_F(VideoDownloadTest, AProbeThatFailsOrNeverAnswersMeansNoNetwork) {
    for (const std::string& probe : {s_server->probe() + "status/500", s_server->probe() + "hang"}) {
        startApp({.probe = probe, .contentBase = s_server->base(), .caFile = s_server->caFile()});
        auto video = enter("cb1");
        tap(video);
        EXPECT_EQ(video->state(), VideoState::Probing);
        // Longer than the default, because the "hang" probe ends by running out of time rather
        // than by an answer.
        awaitNetwork(20000);
        EXPECT_EQ(video->state(), VideoState::Offline) << probe;
        // The clip plays on from frame 2, so after a long wait its exact frame is not fixed.
        EXPECT_GE(video->ww()->currentFrame(), 2);
        // An empty optional: the content server was reachable, yet nothing was written without a
        // successful probe.
        EXPECT_FALSE(stored(firstFolder + file001));
    }
}

TEST_F(VideoDownloadTest, TheScreenLeftDuringTheProbeOrTheDownloadStillWritesTheFile) {
    for (const char* when : {"probe", "download"}) {
        fs::remove_all(m_root / "storage");
        startApp(served("slow"));
        // Weak, so that the test does not keep the item alive itself and can see when its last
        // owner lets go.
        std::weak_ptr<VideoItem> dropped = enter("cb1");
        tap(dropped.lock());
        if (std::string(when) == "download") {
            // Also stops when the network goes idle, so a download that never starts fails the
            // assertion below instead of looping forever.
            while (dropped.lock()->state() != VideoState::Downloading && driver().await(1) == false) {
            }
            ASSERT_EQ(dropped.lock()->state(), VideoState::Downloading);
        }
        auto next = enter("cb2");
        ASSERT_FALSE(dropped.expired()) << when << ": its work holds the dropped item";
        auto again = enter("cb1");
        EXPECT_EQ(again->vv()->currentFrame(), 1) << "nothing is stored yet";
        awaitNetwork();
        EXPECT_TRUE(dropped.expired()) << when << ": let go once its work has run";
        EXPECT_EQ(stored(firstFolder + file001), sampleVideo("001")) << when;
        // `again` was set up before the file existed, and another item's completion does not
        // refresh it; its own tap or a new set-up has to find the file.
        EXPECT_EQ(again->vv()->currentFrame(), 1) << "a completion changes only its own item";
        tapAndAwait(again);
        EXPECT_EQ(again->state(), VideoState::Showing) << "the new item's tap finds the written file";
        enter("cb2");
        EXPECT_EQ(enter("cb1")->vv()->currentFrame(), 2);
    }
}

TEST_F(VideoDownloadTest, EndingTheRunMidProbeOrMidDownloadLetsGoOfTheItems) {
    for (const char* when : {"probe", "download"}) {
        // "hang" keeps the probe open and "stall" the download, so work is still pending when the
        // driver is destroyed. The type is spelled out because a bare braced list cannot be an
        // operand of ?:.
        startApp(std::string(when) == "probe"
                     ? NetworkPlaces{.probe = s_server->probe() + "hang", .contentBase = s_server->base()}
                     : served("stall"));
        std::weak_ptr<VideoItem> video = enter("cb1");
        tap(video.lock());
        if (std::string(when) == "download") {
            while (video.lock()->state() != VideoState::Downloading && !driver().await(1)) {
            }
            ASSERT_EQ(video.lock()->state(), VideoState::Downloading);
        }
        enter("cb2");
        ASSERT_FALSE(video.expired()) << when;
        // Destroying the driver must drop the pending callbacks too, as they are what holds the
        // item after its screen was left.
        m_driver.reset();
        EXPECT_TRUE(video.expired()) << when << ": nothing of the run is left holding it";
    }
}

TEST_F(VideoDownloadTest, OfTwoDownloadsOfOneStemEachCompletionReplacesTheFileWhole) {
    const auto good = sampleVideo("001");
    const std::string folder = "/home/reader/Movalde/Brisalm/Video/";
    auto inode = [&] { return statInode(host(folder + file001)); };
    for (bool droppedFirst : {true, false}) {
        fs::remove_all(m_root / "home");
        startApp(served("slow"), "/home/reader/"); // found nowhere: each tap downloads
        auto dropped = enter("cb1");
        tap(dropped);
        enter("cb2");
        auto current = enter("cb1");
        std::vector<ino_t> written;
        // Calls the completion directly with the good bytes, which fixes the order of the two
        // completions instead of leaving it to network timing.
        auto completeCurrent = [&] {
            current->complete_handler1(good);
            written.push_back(inode());
        };
        // The dropped item's slow download is finished by awaitNetwork(), so completing `current`
        // before or after that call gives the two orders. Either way written[0] is the inode after
        // the first completion and written[1] after the second.
        if (!droppedFirst) {
            completeCurrent();
        }
        awaitNetwork();
        written.push_back(inode());
        if (droppedFirst) {
            completeCurrent();
        }
        // The old file still exists while its replacement is written, so the two cannot share an
        // inode number; equal numbers would mean the file was overwritten in place.
        EXPECT_NE(written[0], written[1]) << droppedFirst << ": the later completion wrote a new file";
        EXPECT_EQ(stored(folder + file001), good) << droppedFirst;
        EXPECT_EQ(listing(folder), std::vector<std::string>{file001});
    }
}

// Makes `folder` refuse new files, also to root; false when the file system cannot.
bool makeReadOnly(const fs::path& folder, bool readOnly) {
    ::chmod(folder.c_str(), readOnly ? 0555 : 0755);
    // Permission bits are enough to stop an ordinary user, but root passes over them, so root
    // needs the immutable flag as well.
    if (::geteuid() != 0) {
        return true;
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // Changes this one bit in the flags just read, so the folder's other attributes survive.
    flags = readOnly ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return done;
}

TEST_F(VideoDownloadTest, AWriteThatFailsKeepsTheStoredFileAndEndsTheAttempt) {
    const io::Bytes earlier{'o', 'l', 'd'};
    for (const char* fault : {"storage full", "read-only folder"}) {
        fs::remove_all(m_root / "storage");
        put(firstFolder + file001, earlier);
        startApp(served());
        auto video = enter("cb1");
        // The tap comes before the fault is set up, so the app has started normally and the fault
        // meets the download and its write, which run in awaitNetwork().
        tap(video);
        const fs::path folder = host(firstFolder);
        struct rlimit before {};
        ::getrlimit(RLIMIT_FSIZE, &before);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it lets the write fail with an error the app can handle.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (std::string(fault) == "storage full") {
            struct rlimit tiny = before;
            // Lowers just the soft limit, which an ordinary process may raise again afterwards.
            // Files may then grow to 16 bytes, too few for the video.
            tiny.rlim_cur = 16;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        } else if (!makeReadOnly(folder, true)) {
            // Undoes whatever part of the change did take hold, so that the folder can be deleted
            // in TearDown.
            makeReadOnly(folder, false);
            GTEST_SKIP() << "this file system cannot make a folder read-only for root";
        }
        awaitNetwork();
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        // Needed before TearDown removes the device root, as a folder that refuses changes would
        // keep its files. After the "storage full" case it has nothing to undo.
        makeReadOnly(folder, false);
        EXPECT_EQ(video->state(), VideoState::Offline) << fault << ": not shown as saved";
        EXPECT_TRUE(video->armed()) << fault;
        EXPECT_EQ(stored(firstFolder + file001), earlier) << fault;
        // A partly written temporary file would show up here, so the failed write has to clear up
        // after itself.
        EXPECT_EQ(listing(firstFolder), std::vector<std::string>{file001}) << fault;
    }
}

} // namespace
} // namespace brisalm::video::test
