/*
 * Runs DeviceFs and FileStream against a real folder tree that is made anew for each test. The
 * tree has a "root" that stands for the device's storage and a sibling "outside" that no device
 * path may reach. Tests lay out files, links and a fifo directly on the host, act through device
 * paths, then look at what the host holds. FileStream works on the shared DeviceFs, so path
 * refusals and the size cap are seen through reads and writes as well as through hostPath and
 * exists.
 */
#include "runtime/io/DeviceFs.h"

#include "runtime/io/FileStream.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisalm::io {
namespace {

namespace fs = std::filesystem;

// Byte limit for the DeviceFs objects that get a root. Reads and writes both keep to it, and cap +
// 1 (65 bytes) is the smallest body they refuse.
constexpr std::size_t cap = 64;

Bytes bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

class DeviceFsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders;
        // the remove_all below clears what an aborted run with the same id left.
        m_base = fs::path(::testing::TempDir()) / ("device-fs-" + std::to_string(::getpid()));
        fs::remove_all(m_base);
        fs::create_directories(m_base / "root");
        fs::create_directories(m_base / "outside");
        m_device = std::make_shared<DeviceFs>(m_base / "root", "/storage/emulated/0", cap);
    }
    void TearDown() override { fs::remove_all(m_base); }

    // Writes `content` at the device path, making its folders.
    fs::path put(const std::string& devicePath, const std::string& content) {
        // The leading slash must go: joining a path with an absolute one drops the left side, so
        // "/v/file" would land in the host's own /v. The device path must therefore start with a
        // slash.
        fs::path host = m_base / "root" / devicePath.substr(1);
        fs::create_directories(host.parent_path());
        // The unnamed stream closes at the end of this statement, so the content is on the host
        // before the path is returned.
        std::ofstream(host, std::ios::binary) << content;
        return host;
    }
    // Folds both outcomes into one string, the bytes or the failure text in angle brackets, so one
    // comparison checks either and a mismatch shows the reason.
    std::string contentOf(const std::string& devicePath) {
        auto read = FileStream(m_device).readWhole(devicePath);
        return read.ok() ? std::string(read.bytes().begin(), read.bytes().end())
                         : std::string("<").append(describe(read.failure())).append(">");
    }
    std::vector<std::string> folderListing(const std::string& deviceFolder) {
        std::vector<std::string> names;
        // The iteration order is unspecified, so callers may compare the names only for a single
        // entry, or else just count them.
        for (const auto& entry : fs::directory_iterator(m_base / "root" / deviceFolder.substr(1))) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path m_base;
    std::shared_ptr<DeviceFs> m_device;
};

TEST_F(DeviceFsTest, MapsDevicePathsUnderTheRootAndRefusesThoseThatLeaveIt) {
    // Two folder links, one to a target outside the root and one to a target inside it, show that
    // links are refused for where they lead and not for being links.
    fs::create_directory_symlink(m_base / "outside", m_base / "root" / "escape");
    fs::create_directories(m_base / "root" / "real");
    fs::create_directory_symlink(m_base / "root" / "real", m_base / "root" / "inside");
    // Paths compare element by element: a doubled slash makes no difference, but a "." does, so
    // the second case passes only if hostPath really drops the dot.
    const fs::path root = fs::absolute(m_base / "root");
    struct Case {
        std::string path;
        std::optional<fs::path> host;
    } cases[] = {
        {"/storage/emulated/0/a.anim", root / "storage/emulated/0/a.anim"},
        {"//storage/./emulated/0//a.anim", root / "storage/emulated/0/a.anim"},
        {"/inside/a", root / "inside/a"},
        {"storage/emulated/0/a", std::nullopt},
        {"", std::nullopt},
        {"/storage/../a", std::nullopt},
        {"/../root/a", std::nullopt},
        {"/escape/a", std::nullopt},
        {"/escape", std::nullopt},
    };
    // None of the mapped files exists, so mapping can't depend on that. "/inside/a" keeps the
    // link's name instead of its target, and "/storage/../a" is refused although it would end up
    // inside the root.
    for (const auto& c : cases) {
        EXPECT_EQ(m_device->hostPath(c.path), c.host) << c.path;
    }
    EXPECT_EQ(m_device->userFolder(), "/storage/emulated/0/");
    // Without a root there is nothing to map to, so even a well-formed path is refused.
    EXPECT_FALSE(DeviceFs().hostPath("/a"));
}

TEST_F(DeviceFsTest, ExistenceAnswersYesForAnythingPresentAndNeverFails) {
    put("/v/file", "x");
    put("/v/empty", "");
    fs::create_directories(m_base / "root/v/folder");
    fs::create_symlink(m_base / "root/v/file", m_base / "root/v/link");
    fs::create_symlink(m_base / "root/v/missing", m_base / "root/v/dangling");
    std::ofstream(m_base / "outside/secret") << "s";
    fs::create_symlink(m_base / "outside/secret", m_base / "root/v/out");
    for (const char* present : {"/v/file", "/v/empty", "/v/folder", "/v/link"}) {
        EXPECT_TRUE(m_device->exists(present)) << present;
    }
    // "/v/file/below" uses a file as a folder, the dangling link has no target and "/v/out" leads
    // outside the root; all of them must come back as a plain no.
    for (const char* absent :
         {"/v/none", "/w/x/y", "/v/file/below", "/v/dangling", "/v/out", "/v/../v/file", "v/file"}) {
        EXPECT_FALSE(m_device->exists(absent)) << absent;
    }
    EXPECT_FALSE(DeviceFs().exists("/v/file"));
    EXPECT_FALSE(DeviceFs(m_base / "no-such-root", "/", cap).exists("/v/file"));
}

TEST_F(DeviceFsTest, ReadsOnlyWholeRegularFilesWithinTheCap) {
    put("/v/ok", "abc");
    put("/v/big", std::string(cap + 1, 'b'));
    fs::create_directories(m_base / "root/v/folder");
    // Opening a fifo for reading normally waits for a writer, so the reader has to find out the
    // kind of file without a blocking open.
    ASSERT_EQ(::mkfifo((m_base / "root/v/fifo").c_str(), 0600), 0);
    EXPECT_EQ(contentOf("/v/ok"), "abc");
    EXPECT_EQ(contentOf("/v/big"), "<too large>");
    EXPECT_EQ(contentOf("/v/folder"), "<not a regular file>");
    EXPECT_EQ(contentOf("/v/fifo"), "<not a regular file>"); // at once: no writer is waited for
    EXPECT_EQ(contentOf("/v/none"), "<not found>");
    // A read reports a refused path as not found, while a write to such a path reports Refused.
    EXPECT_EQ(contentOf("/v/../v/ok"), "<not found>");
}

TEST_F(DeviceFsTest, WriteMakesTheFoldersAndReplacesThePresentFileWhole) {
    FileStream stream(m_device);
    const std::string path = "/storage/emulated/0/Movalde/Brisalm/Video/video_001.anim";
    ASSERT_EQ(stream.writeWhole(path, bytesOf("a long first body")), std::nullopt);
    EXPECT_EQ(contentOf(path), "a long first body");
    // The second body is shorter on purpose: 5 bytes written over the first 17 without cutting the
    // file would leave "shortg first body".
    ASSERT_EQ(stream.writeWhole(path, bytesOf("short")), std::nullopt);
    EXPECT_EQ(contentOf(path), "short");
    // An empty body is a valid write that leaves an empty file; contentOf would show "<not found>"
    // if the file had been removed instead.
    ASSERT_EQ(stream.writeWhole(path, {}), std::nullopt);
    EXPECT_EQ(contentOf(path), "");
    EXPECT_EQ(folderListing("/storage/emulated/0/Movalde/Brisalm/Video"),
              std::vector<std::string>{"video_001.anim"});
    struct stat info {};
    // The dereference relies on the writes above having succeeded, which proves that the path
    // maps.
    ASSERT_EQ(::stat(m_device->hostPath(path)->c_str(), &info), 0);

    // SetUp does not make this root, so the first write has to create it along with the file.
    auto later = std::make_shared<DeviceFs>(m_base / "later", "/", cap);
    EXPECT_FALSE(later->exists("/a"));
    EXPECT_EQ(FileStream(later).writeWhole("/a", bytesOf("made")), std::nullopt)
        << "the root comes with the first write";
    EXPECT_TRUE(later->exists("/a"));
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "a stored file has the usual mode, not the temporary file's";
}

TEST_F(DeviceFsTest, AFailedWriteLeavesTheStoredFileAsItWas) {
    FileStream stream(m_device);
    put("/v/stored", "good copy");
    // Each entry blocks a write in its own way: a folder under the target's name, a file where a
    // parent folder is needed, and a link that leaves the root.
    fs::create_directories(m_base / "root/v/folder");
    put("/v/plain", "a file where a folder should be");
    fs::create_directory_symlink(m_base / "outside", m_base / "root/v/escape");
    EXPECT_EQ(stream.writeWhole("/v/stored", Bytes(cap + 1, 'x')), WriteFailure::TooLarge);
    EXPECT_EQ(stream.writeWhole("/v/folder", bytesOf("body")), WriteFailure::Unwritable);
    EXPECT_EQ(stream.writeWhole("/v/plain/below", bytesOf("body")), WriteFailure::NoFolder);
    EXPECT_EQ(stream.writeWhole("/v/escape/file", bytesOf("body")), WriteFailure::Refused);
    EXPECT_EQ(stream.writeWhole("/v/../stored", bytesOf("body")), WriteFailure::Refused);
    EXPECT_EQ(contentOf("/v/stored"), "good copy");
    EXPECT_TRUE(fs::is_directory(m_base / "root/v/folder"));
    EXPECT_TRUE(fs::is_empty(m_base / "outside"));

    // Storage full: the process may write no more than a few bytes to any file.
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write call fails with an error that the code under test can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    struct rlimit tiny = before;
    tiny.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // The result is only stored here, because the limit holds for the whole process and a test log
    // sent to a file would hit it too. The 28-byte body is over the limit of 4 but under the cap,
    // so the failure is Unwritable and not TooLarge.
    auto full = stream.writeWhole("/v/stored", bytesOf("a new body that does not fit"));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(full, WriteFailure::Unwritable);
    EXPECT_EQ(contentOf("/v/stored"), "good copy");
    // The four are stored, folder, plain and escape.
    EXPECT_EQ(folderListing("/v").size(), 4u) << "no temporary file is left behind";
}

} // namespace
} // namespace brisalm::io
