/*
 * Turns the JSON list of characters into a table that is complete and in order, or into a message
 * about the first fault found. The file's text goes to the parser, which checks the entries one
 * after another and carries the last letter's position along, then checks that no letter was left
 * out. The table is constructed only after all these checks, and its own lookups rely on them.
 */
#include "tool/CharacterTable.h"

#include "tool/Json.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <iterator>

namespace brisalm::content {

namespace {

// The position of `label` in the letter table, or none.
std::optional<std::size_t> letterIndex(std::string_view label) {
    // Labels are compared exactly, byte for byte. The position found also serves as the letter's
    // rank when the order of the entries is checked.
    const auto found = std::find_if(shell::letterTable.begin(), shell::letterTable.end(),
                                    [label](const shell::Letter& letter) { return letter.label == label; });
    if (found == shell::letterTable.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - shell::letterTable.begin());
}

std::string at(std::size_t index) {
    return "characters[" + std::to_string(index) + "]";
}

// The order of the tests matters: reading a missing key of a const object is undefined, and taking
// a string reference from another type throws.
bool isText(const Json& entry, const char* field) {
    return entry.contains(field) && entry[field].is_string() &&
           !entry[field].get_ref<const std::string&>().empty();
}

// A missing figure reads as null, which equals neither name and so gives none. The entry must
// already be known to be an object, since value() throws on other types.
std::optional<Figure> figureOf(const Json& entry) {
    const Json figure = entry.value("figure", Json());
    if (figure == "boy") {
        return Figure::Boy;
    }
    if (figure == "girl") {
        return Figure::Girl;
    }
    return std::nullopt;
}

// Reads one entry, which must be character `index + 1` of a letter at or after `previousLetter`.
std::optional<Character> readEntry(const Json& entry, std::size_t index, std::size_t previousLetter,
                                   std::string& error) {
    const std::string where = at(index);
    if (!entry.is_object()) {
        error = where + ": not an object";
        return std::nullopt;
    }
    // The entry at index 0 must have number 1. A number written as 3.0 is refused, because it is
    // not stored as an integer.
    if (!entry.contains("number") || !entry["number"].is_number_integer() ||
        entry["number"].get<std::int64_t>() != static_cast<std::int64_t>(index + 1)) {
        error = where + ".number: must be " + std::to_string(index + 1) + ", the numbers run from 1 in order";
        return std::nullopt;
    }
    // After this loop the three fields can be read as strings below without further checks.
    for (const char* field : {"letter", "name", "text"}) {
        if (!isText(entry, field)) {
            error = where + "." + field + ": a non-empty text is required";
            return std::nullopt;
        }
    }
    const auto& label = entry["letter"].get_ref<const std::string&>();
    const auto letter = letterIndex(label);
    if (!letter) {
        error = where + ".letter: \"" + label + "\" is no letter page's label";
        return std::nullopt;
    }
    // The same letter may come again, since a letter can have several characters: after position
    // 4, positions 4 and 5 pass and 3 is refused. A skipped letter is not noticed here but at the
    // end of the parse.
    if (*letter < previousLetter) {
        error = where + ".letter: \"" + label + "\" comes before the letter of the character before it";
        return std::nullopt;
    }
    const auto figure = figureOf(entry);
    if (!figure) {
        error = where + ".figure: \"boy\" or \"girl\" is required";
        return std::nullopt;
    }
    Character character{.number = static_cast<int>(index + 1),
                        .letter = shell::letterTable[*letter],
                        .name = entry["name"].get<std::string>(),
                        .text = entry["text"].get<std::string>(),
                        .figure = *figure};
    // The comparison is of bytes, so a name that begins with a differently encoded form of the
    // glyph is refused.
    if (!std::string_view(character.name).starts_with(character.letter.glyph)) {
        error = where + ".name: \"" + character.name + "\" does not begin with " +
                std::string(character.letter.glyph);
        return std::nullopt;
    }
    return character;
}

CharacterTableResult failure(std::string error) {
    return {std::nullopt, std::move(error)};
}

} // namespace

// The assert reads the member, as the parameter has been moved from by then. It is gone in builds
// with NDEBUG, so callers must pass the full count themselves.
CharacterTable::CharacterTable(std::vector<Character> characters) : m_characters(std::move(characters)) {
    assert(m_characters.size() == static_cast<std::size_t>(count));
}

// Works by position: number 1 is element 0, which holds only because the parser insists on
// consecutive numbers. The reference is into the table and must not outlive it.
const Character& CharacterTable::character(int number) const {
    assert(number >= 1 && number <= count);
    return m_characters[static_cast<std::size_t>(number - 1)];
}

// The pointers lead into this table and come in ascending number. An unknown label gives an empty
// list.
std::vector<const Character*> CharacterTable::ofLetter(std::string_view label) const {
    std::vector<const Character*> listed;
    for (const Character& character : m_characters) {
        if (character.letter.label == label) {
            listed.push_back(&character);
        }
    }
    return listed;
}

CharacterTableResult parseCharacterTable(std::string_view json) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const Json document = Json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        return failure("not JSON");
    }
    if (!document.is_object() || !document.contains("characters") || !document["characters"].is_array()) {
        return failure("characters: an array is required");
    }
    const Json& entries = document["characters"];
    if (entries.size() != static_cast<std::size_t>(CharacterTable::count)) {
        return failure("characters: " + std::to_string(CharacterTable::count) +
                       " are required, the file lists " + std::to_string(entries.size()));
    }
    std::vector<Character> characters;
    std::vector<bool> listed(shell::letterTable.size(), false);
    // Starting from 0 lets the first entry have any letter; if it is not the first one, the check
    // for missing letters refuses the list.
    std::size_t letter = 0;
    std::string error;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto character = readEntry(entries[i], i, letter, error);
        if (!character) {
            return failure(std::move(error));
        }
        // The label has just been accepted by readEntry, so the lookup finds it.
        letter = *letterIndex(character->letter.label);
        listed[letter] = true;
        characters.push_back(std::move(*character));
    }
    // Each letter needs at least one character, so that no letter's list comes out empty.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (!listed[i]) {
            return failure("characters: no character for the letter \"" +
                           std::string(shell::letterTable[i].label) + "\"");
        }
    }
    return {CharacterTable(std::move(characters)), {}};
}

CharacterTableResult readCharacterTable(const std::filesystem::path& file) {
    // An empty file opens without trouble and is refused later as "not JSON".
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return failure("cannot read " + file.string());
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CharacterTableResult result = parseCharacterTable(text);
    // Puts the file before the place inside it, as in "FILE: characters[3].number: must be 4,
    // ...".
    if (!result.table) {
        result.error = file.string() + ": " + result.error;
    }
    return result;
}

} // namespace brisalm::content
