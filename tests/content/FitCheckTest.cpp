// The content tool refuses a package in which the renderer would cut a name or drop a text's last
// lines, and says which character it is.
#include "tool/CharacterTable.h"
#include "tool/Package.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace brisalm::content {
namespace {

namespace fs = std::filesystem;

TEST(FitCheck, ANameOrATextThatDoesNotFitFailsNamingTheCharacter) {
    auto read = readCharacterTable(BRISALM_CHARACTER_TABLE);
    ASSERT_TRUE(read.table) << read.error;
    struct Case {
        const char* what;
        int number;
        // An empty name or text means that the character keeps the one from the table, so each
        // case makes just one of the two too long.
        std::string name, text;
        std::string expected;
    };
    // Sixty repeats of one sentence make a text far longer than a page's worth.
    std::string longText;
    for (int i = 0; i < 60; ++i) {
        longText += "يحمل هذا الاسم معنى جميلًا يعرفه الكبار والصغار. ";
    }
    const Case cases[] = {
        {"a long name", 5, "اعتماد بنت عبد الرحمن بن عبد العزيز الكبيرة", "", "character 5 (اعتماد بنت"},
        {"a long text", 7, "", longText, "character 7 (انشراح): the text does not fit"},
    };
    for (const Case& c : cases) {
        // Each case edits its own copy, so the long name of character 5 is gone when character 7
        // is tried.
        std::vector<Character> characters = read.table->all();
        Character& changed = characters[static_cast<std::size_t>(c.number - 1)];
        changed.name = c.name.empty() ? changed.name : c.name;
        changed.text = c.text.empty() ? changed.text : c.text;
        // The process id keeps test processes running side by side out of each other's folder.
        const fs::path folder = fs::path(::testing::TempDir()) / ("fit-check-" + std::to_string(::getpid()));
        WriteResult result = writePackage(CharacterTable(std::move(characters)), folder, JsonCopy::No);
        // Removed before the checks, so the folder goes even when they fail; remove_all accepts a
        // folder that was never made.
        fs::remove_all(folder);
        EXPECT_EQ(result.status, WriteStatus::Misfit) << c.what;
        // The second case expects character 7's name as the data file has it, so renaming that
        // character means changing the case too.
        EXPECT_NE(result.message.find(c.expected), std::string::npos) << c.what << ": " << result.message;
    }
}

} // namespace
} // namespace brisalm::content
