/*
 * Checks readFile on real file system entries: the bytes a regular file yields, and the
 * ReadFailure given for entries that can't be read whole. The fixture keeps a scratch folder per
 * process, and each test passes its own byte limit. A result is asked for ok() first, and only
 * then for its bytes or its failure.
 */
#include "runtime/io/FileReader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisalm::io {
namespace {

namespace fs = std::filesystem;

class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::path(::testing::TempDir()) / ("file-reader-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path write(const std::string& name, const std::string& content) {
        auto path = m_folder / name;
        // The unnamed stream is closed at the end of the statement, so readFile sees the full
        // content.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    fs::path m_folder;
};

TEST_F(FileReaderTest, ReadsARegularFileWholeAndThroughALink) {
    // The explicit length is needed: without it the string would end at the zero byte and hold
    // just "ab".
    auto file = write("a.bin", std::string("ab\0cd", 5));
    fs::create_symlink(file, m_folder / "link");
    for (const auto& path : {file, m_folder / "link"}) {
        // The limit equals the file's size, so it is inclusive. The empty file below is likewise
        // fine with a limit of 0.
        auto read = readFile(path, 5);
        ASSERT_TRUE(read.ok()) << path;
        EXPECT_EQ(read.bytes(), (Bytes{'a', 'b', 0, 'c', 'd'}));
    }
    auto empty = readFile(write("empty", ""), 0);
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.bytes().empty());
}

// Each of these once threw, blocked the main loop in open() or read without end.
TEST_F(FileReaderTest, SpecialFilesFailAtOnceWithTheirReason) {
    ASSERT_EQ(::mkfifo((m_folder / "fifo").c_str(), 0600), 0);
    fs::create_directories(m_folder / "folder");
    // /dev/zero never reaches an end, and it is met through a link, so the kind must be judged on
    // the link's target.
    fs::create_symlink("/dev/zero", m_folder / "zero");
    // A link to itself can't be resolved, which counts as Unreadable and not as NotFound.
    fs::create_symlink(m_folder / "loop", m_folder / "loop");
    // One byte more than the limit of 100 used below.
    write("big", std::string(101, 'x'));
    struct Case {
        fs::path path;
        ReadFailure failure;
    };
    const Case cases[] = {
        {m_folder / "missing", ReadFailure::NotFound},
        {m_folder / "missing" / "below", ReadFailure::NotFound},
        {m_folder / "big" / "below", ReadFailure::NotFound},
        {m_folder / "folder", ReadFailure::NotRegularFile},
        {m_folder / "fifo", ReadFailure::NotRegularFile},
        {m_folder / "zero", ReadFailure::NotRegularFile},
        {m_folder / "loop", ReadFailure::Unreadable},
        {m_folder / "big", ReadFailure::TooLarge},
    };
    for (const auto& c : cases) {
        auto read = readFile(c.path, 100);
        ASSERT_FALSE(read.ok()) << c.path;
        EXPECT_EQ(read.failure(), c.failure) << c.path;
    }
}

TEST_F(FileReaderTest, AFileWithoutReadPermissionIsUnreadable) {
    // Permission bits don't stop root from reading, so the file would be read and the test would
    // fail.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    auto file = write("secret", "x");
    fs::permissions(file, fs::perms::none);
    auto read = readFile(file, 10);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure(), ReadFailure::Unreadable);
}

} // namespace
} // namespace brisalm::io
