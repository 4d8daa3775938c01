#include "tool/LetterLook.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

namespace brisalm::content {

namespace {

// Keyed by label rather than listed in the table's order, so that the shell's table alone says
// which letters there are and in which order.
constexpr std::array<std::pair<std::string_view, std::string_view>, shell::letterTable.size()> names{{
    {"alef", "ألف"}, {"baa", "باء"},  {"taa", "تاء"},   {"thaa", "ثاء"}, {"geem", "جيم"},  {"khaa", "خاء"},
    {"daal", "دال"}, {"raa", "راء"},  {"zeen", "زين"},  {"seen", "سين"}, {"sheen", "شين"}, {"saad", "صاد"},
    {"ttaa", "طاء"}, {"aeen", "عين"}, {"gheen", "غين"}, {"faa", "فاء"},  {"kaaf", "قاف"},  {"caaf", "كاف"},
    {"laam", "لام"}, {"meem", "ميم"}, {"noon", "نون"},  {"haa", "هاء"},  {"wawo", "واو"},  {"yaa", "ياء"},
}};

} // namespace

std::string_view letterName(const shell::Letter& letter) {
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&letter](const auto& entry) { return entry.first == letter.label; });
    assert(found != names.end() && "every letter of the table has a name");
    return found != names.end() ? found->second : letter.glyph;
}

std::string symbolStem(const shell::Letter& letter) {
    std::string stem(letter.label);
    stem[0] = static_cast<char>(stem[0] - 'a' + 'A');
    return stem;
}

} // namespace brisalm::content
