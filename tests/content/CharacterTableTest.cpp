// The character table: the data file as it stands, and the content tool's reader, which refuses
// a table that the content cannot be built from and says where it is wrong.
#include "tool/CharacterTable.h"

#include "CharacterData.h"

#include <functional>
#include <gtest/gtest.h>

namespace brisalm::content {
namespace {

using test::characterRows;

// Numbers must run 1, 2, 3 and so on without a gap, so the row at index i carries i + 1. Later
// lookups rely on this when they turn a number into an index by taking one off.
TEST(CharacterData, NumbersRunInLetterOrderNamesBeginWithTheirLetterAndTextsAreAboutThem) {
    ASSERT_EQ(characterRows().size(), 100u);
    int previousPage = 0;
    for (std::size_t i = 0; i < characterRows().size(); ++i) {
        const test::CharacterRow& row = characterRows()[i];
        EXPECT_EQ(row.number, static_cast<int>(i + 1));
        const int page = test::letterPageFrame(row.letter);
        // A page of 0 has to end the test here: page - 4 would be negative, and its cast to
        // std::size_t would index far outside letterTable.
        ASSERT_NE(page, 0) << row.number << ": " << row.letter;
        // Equal pages are fine, because the characters of one letter follow each other; only a
        // step back to an earlier letter fails.
        EXPECT_GE(page, previousPage) << row.number;
        previousPage = page;
        // The letter pages begin at root frame 4, so frame 4 gives index 0 of letterTable and
        // frame 27 gives index 23.
        const auto& letter = shell::letterTable[static_cast<std::size_t>(page - 4)];
        EXPECT_TRUE(row.name.starts_with(letter.glyph)) << row.number << ": " << row.name;
        // A text about the name: it names it, and none is a stand-in for a text to come.
        EXPECT_NE(row.text.find(row.name), std::string::npos) << row.number << ": " << row.text;
        EXPECT_EQ(row.text.find("مؤقت"), std::string::npos) << row.number << ": " << row.text;
        EXPECT_TRUE(row.figure == "boy" || row.figure == "girl") << row.number;
    }
}

TEST(CharacterTableReader, ReadsTheDataFile) {
    const CharacterTableResult result = readCharacterTable(BRISALM_CHARACTER_TABLE);
    ASSERT_TRUE(result.table) << result.error;
    EXPECT_EQ(result.table->character(100).name, characterRows().back().name);
    EXPECT_EQ(result.table->ofLetter("alef").size(), test::rowsOfLetter("alef").size());
}

// The data file's table with one edit made to its entries.
std::string editedTable(const std::function<void(nlohmann::json&)>& edit) {
    // Builds the JSON afresh from the rows on each call, so no case sees the edit of another.
    nlohmann::json entries = nlohmann::json::array();
    for (const test::CharacterRow& row : characterRows()) {
        entries.push_back({{"number", row.number},
                           {"letter", row.letter},
                           {"name", row.name},
                           {"figure", row.figure},
                           {"text", row.text}});
    }
    // The edit gets the bare array, before it is wrapped under "characters", so it can drop whole
    // entries as well as change fields.
    edit(entries);
    return nlohmann::json{{"characters", entries}}.dump();
}

TEST(CharacterTableReader, RefusesATableTheContentCannotBeBuiltFrom) {
    // The last row belongs to another letter than the first, so its name under entry 0 breaks the
    // rule that a name begins with its letter.
    const std::string lastName = characterRows().back().name;
    // `fault` only labels a failure; `where` is a piece of text that the reader's error must
    // contain.
    struct Case {
        const char* fault;
        std::string table;
        std::string where;
    };
    // Places in the expected errors count from zero, while numbers count from one: entries[5] is
    // character 6.
    const std::vector<Case> cases{
        {"not JSON", "{\"characters\": [", "not JSON"},
        {"no list", "{}", "characters"},
        {"a character short", editedTable([](auto& entries) { entries.erase(entries.end() - 1); }),
         "characters: 100"},
        {"a number as text", editedTable([](auto& entries) { entries[0]["number"] = "1"; }),
         "characters[0].number"},
        {"a number out of order", editedTable([](auto& entries) { entries[1]["number"] = 3; }),
         "characters[1].number"},
        {"an unknown letter", editedTable([](auto& entries) { entries[0]["letter"] = "zzz"; }),
         "characters[0].letter"},
        {"out of letter order", editedTable([](auto& entries) {
             // The copy brings number 1 along, so the number is set back to 100. That leaves the
             // letter, now the first one again after the last, as the fault to be reported.
             entries[99] = entries[0];
             entries[99]["number"] = 100;
         }),
         "characters[99].letter"},
        {"a name of another letter", editedTable([&](auto& entries) { entries[0]["name"] = lastName; }),
         "characters[0].name"},
        {"an empty name", editedTable([](auto& entries) { entries[5]["name"] = ""; }), "characters[5].name"},
        {"no text", editedTable([](auto& entries) { entries[0].erase("text"); }), "characters[0].text"},
        {"no figure", editedTable([](auto& entries) { entries[3].erase("figure"); }), "characters[3].figure"},
        {"an unknown figure", editedTable([](auto& entries) { entries[3]["figure"] = "man"; }),
         "characters[3].figure"},
        {"a letter without characters", editedTable([](auto& entries) {
             // Name and letter change together, since a name that does not begin with its entry's
             // letter would be refused first. What is left wrong is that no character has the
             // letter "yaa".
             for (auto& entry : entries) {
                 if (entry["letter"] == "yaa") {
                     entry["letter"] = "wawo";
                     entry["name"] = "وليد";
                 }
             }
         }),
         "\"yaa\""},
    };
    for (const Case& c : cases) {
        const CharacterTableResult result = parseCharacterTable(c.table);
        // These checks do not end the test, so one case that is wrongly accepted still lets the
        // others run.
        EXPECT_FALSE(result.table) << c.fault;
        EXPECT_NE(result.error.find(c.where), std::string::npos) << c.fault << ": " << result.error;
    }
    // A file that cannot be opened must give an error with its path in it.
    EXPECT_NE(readCharacterTable("/nonexistent/characters.json").error.find("/nonexistent/characters.json"),
              std::string::npos);
}

} // namespace
} // namespace brisalm::content
