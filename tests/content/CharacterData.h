// The character table as the data file lists it, read on its own (not through the content tool),
// so that the tests compare the package with the file itself.
#pragma once

#include "shell/LetterTable.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace brisalm::content::test {

struct CharacterRow {
    int number;
    std::string letter;
    std::string name;
    std::string text;
    std::string figure;
};

inline const std::vector<CharacterRow>& characterRows() {
    static const std::vector<CharacterRow> rows = [] {
        std::vector<CharacterRow> out;
        std::ifstream in(BRISALM_CHARACTER_TABLE);
        const auto document = nlohmann::json::parse(in, nullptr, false);
        if (document.is_discarded()) {
            return out;
        }
        for (const auto& entry : document.value("characters", nlohmann::json::array())) {
            out.push_back({entry.value("number", 0), entry.value("letter", ""), entry.value("name", ""),
                           entry.value("text", ""), entry.value("figure", "")});
        }
        return out;
    }();
    return rows;
}

inline const CharacterRow& characterRow(int number) {
    return characterRows().at(static_cast<std::size_t>(number - 1));
}

// The letter page's root frame: 4 for the first letter of the table.
inline int letterPageFrame(const std::string& label) {
    for (std::size_t i = 0; i < shell::letterTable.size(); ++i) {
        if (shell::letterTable[i].label == label) {
            return 4 + static_cast<int>(i);
        }
    }
    return 0;
}

inline std::vector<const CharacterRow*> rowsOfLetter(const std::string& label) {
    std::vector<const CharacterRow*> out;
    for (const CharacterRow& row : characterRows()) {
        if (row.letter == label) {
            out.push_back(&row);
        }
    }
    return out;
}

inline constexpr bool hasTextFile(int number) {
    return number != 12 && number != 22;
}

inline std::string stemOf(int number) {
    std::string digits = std::to_string(number);
    return std::string(3 - digits.size(), '0') + digits;
}

} // namespace brisalm::content::test
