// The content tool's last step: nothing the runtime's parser refuses is packaged, and what is
// packaged reads back, from the CBOR and from the readable copy alike.
#include "tool/PackageWriter.h"

#include "runtime/anim/Parser.h"
#include "tool/ChordSound.h"
#include "tool/DocumentBuilder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace brisalm::content {
namespace {

namespace fs = std::filesystem;

// Builds small documents, passes them to writeMainFile and checks the status, the files on disk
// and what the runtime's parser reads back. Each test has a folder path of its own, made of the
// process id and the test's name, so parallel runs do not disturb each other. SetUp clears that
// path but does not create the folder, which leaves its creation to the writer, and TearDown
// removes whatever was left there.
class PackageWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::path(::testing::TempDir()) /
                   ("package-writer-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    static anim::ParseResult parseFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators copy the bytes unchanged, without skipping whitespace as
        // formatted reading would.
        const anim::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return anim::parseAnimation(bytes);
    }

    fs::path m_folder;
};

TEST_F(PackageWriterTest, ARefusedDocumentIsNotWrittenAndTheErrorSaysWhereAndWhy) {
    DocumentBuilder builder({});
    ClipBuilder root(2);
    // No symbol "Missing" is ever added to the builder. This is the root's first placement, hence
    // index 0 in the expected message.
    root.place("Missing", 1, {1, 2});
    builder.add("Root", root);

    const WriteResult result = writeMainFile(builder.document("Root"), m_folder, JsonCopy::Yes);

    EXPECT_EQ(result.status, WriteStatus::Refused);
    EXPECT_NE(result.message.find("symbols.Root.placements[0]"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("\"Missing\""), std::string::npos) << result.message;
    EXPECT_FALSE(fs::exists(m_folder / mainFileName));
    // The readable copy was asked for, so its absence shows that a refusal stops both files.
    EXPECT_FALSE(fs::exists(m_folder / readableFileName));
}

TEST_F(PackageWriterTest, BothCopiesReadBackWithTheSameSoundBytes) {
    DocumentBuilder builder({});
    const auto wav = makeChordWav();
    ClipBuilder root(1);
    // The sound's name is also its key in the parsed symbols, where the loop below finds it again.
    root.sound(1, builder.addSound("Chord", wav));
    builder.add("Root", root);

    const WriteResult result = writeMainFile(builder.document("Root"), m_folder, JsonCopy::Yes);
    ASSERT_EQ(result.status, WriteStatus::Written) << result.message;

    for (const char* file : {mainFileName, readableFileName}) {
        anim::ParseResult parsed = parseFile(m_folder / file);
        // Fatal, so that document() is not called on a failed parse.
        ASSERT_TRUE(parsed.ok()) << file << ": " << parsed.error().describe();
        const auto& sound = std::get<anim::SoundSymbol>(parsed.document().symbols.at("Chord").body);
        EXPECT_EQ(*sound.wav, wav) << file;
    }
}

TEST_F(PackageWriterTest, AFolderThatCannotBeMadeIsAnIoFailure) {
    // The temporary stream closes at the end of the statement, so a regular file stands at
    // m_folder before the writer runs. No folder can be made beneath a file, whatever rights the
    // user running the test has.
    std::ofstream(m_folder.string()) << "a file where the folder should be";

    DocumentBuilder builder({});
    builder.add("Root", ClipBuilder(1));

    const WriteResult result = writeMainFile(builder.document("Root"), m_folder / "package", JsonCopy::No);

    EXPECT_EQ(result.status, WriteStatus::IoFailed) << result.message;
}

} // namespace
} // namespace brisalm::content
