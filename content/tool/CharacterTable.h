// CharacterTable: the hundred characters as the data file (content/data/characters.json) lists
// them: the number, the letter page that lists the character, the display name, the figure its
// portrait shows and the text of the character's page. Everything the content shows of a character comes from
// this table, so real names and texts replace ours by an edit of the data file alone.
//
// The file is one JSON object: {"characters": [{"number": 1, "letter": "alef", "name": "...",
// "figure": "boy" or "girl", "text": "..."}, ...]}. readCharacterTable() checks it whole against the shell's
// letter table (numbers 1 to 100 in order, in letter order, every letter listing at least one character, each
// name beginning with its letter) and returns the table or the first fault, saying where it lies.
// It never throws.
#pragma once

#include "shell/LetterTable.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisalm::content {

// Who the portrait shows: a boy or a girl, as the name says.
enum class Figure { Boy, Girl };

struct Character {
    int number = 0;
    shell::Letter letter; // of the letter page that lists the character
    std::string name;
    std::string text;
    Figure figure = Figure::Girl;
};

class CharacterTable {
public:
    static constexpr int count = 100;

    explicit CharacterTable(std::vector<Character> characters);

    // Character `number`, 1 to 100.
    const Character& character(int number) const;
    const std::vector<Character>& all() const { return m_characters; }
    // The characters that the letter's page lists, in number order.
    std::vector<const Character*> ofLetter(std::string_view label) const;

private:
    std::vector<Character> m_characters;
};

struct CharacterTableResult {
    std::optional<CharacterTable> table;
    std::string error; // empty when read
};

CharacterTableResult readCharacterTable(const std::filesystem::path& file);
CharacterTableResult parseCharacterTable(std::string_view json);

} // namespace brisalm::content
