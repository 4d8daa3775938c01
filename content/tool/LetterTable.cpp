/*
 * Keeps the letters in one constant array and hands out a reference to it, valid for the whole
 * run; symbolStem turns an entry's label into the stem for symbol names.
 */
#include "tool/LetterTable.h"

namespace brisalm::content {

const std::array<Letter, letterCount>& letters() {
    static constexpr std::array<Letter, letterCount> table{{
        {"alef", "ا", "ألف"}, {"baa", "ب", "باء"},  {"taa", "ت", "تاء"},   {"thaa", "ث", "ثاء"},
        {"geem", "ج", "جيم"}, {"khaa", "خ", "خاء"}, {"daal", "د", "دال"},  {"raa", "ر", "راء"},
        {"zeen", "ز", "زين"}, {"seen", "س", "سين"}, {"sheen", "ش", "شين"}, {"saad", "ص", "صاد"},
        {"ttaa", "ط", "طاء"}, {"aeen", "ع", "عين"}, {"gheen", "غ", "غين"}, {"faa", "ف", "فاء"},
        {"kaaf", "ق", "قاف"}, {"caaf", "ك", "كاف"}, {"laam", "ل", "لام"},  {"meem", "م", "ميم"},
        {"noon", "ن", "نون"}, {"haa", "ه", "هاء"},  {"wawo", "و", "واو"},  {"yaa", "ي", "ياء"},
    }};
    return table;
}

std::string symbolStem(const Letter& letter) {
    std::string stem(letter.label);
    // Needs a label that is not empty and starts with a to z: "geem" becomes "Geem".
    stem[0] = static_cast<char>(stem[0] - 'a' + 'A');
    return stem;
}

} // namespace brisalm::content
