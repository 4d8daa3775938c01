// The letter screen's twenty-four buttons, in the Arabic alphabet's order, which is also the order
// in which the letter screen wires them. Four letters (ح, ذ, ض, ظ) have no button.
#pragma once

#include <array>
#include <string_view>

namespace brisalm::shell {

struct Letter {
    std::string_view button; // instance name on the letter screen
    std::string_view label;  // root frame label of the letter's page
    std::string_view glyph;
};

inline constexpr std::array<Letter, 24> letterTable{{
    {"alef_btn", "alef", "ا"}, {"baa_btn", "baa", "ب"},     {"taa_btn", "taa", "ت"},
    {"thaa_btn", "thaa", "ث"}, {"geem_btn", "geem", "ج"},   {"khaa_btn", "khaa", "خ"},
    {"daal_btn", "daal", "د"}, {"raa_btn", "raa", "ر"},     {"zeen_btn", "zeen", "ز"},
    {"seen_btn", "seen", "س"}, {"sheen_btn", "sheen", "ش"}, {"saad_btn", "saad", "ص"},
    {"ttaa_btn", "ttaa", "ط"}, {"aeen_btn", "aeen", "ع"},   {"gheen_btn", "gheen", "غ"},
    {"faa_btn", "faa", "ف"},   {"kaaf_btn", "kaaf", "ق"},   {"caaf_btn", "caaf", "ك"},
    {"laam_btn", "laam", "ل"}, {"meem_btn", "meem", "م"},   {"noon_btn", "noon", "ن"},
    {"haa_btn", "haa", "ه"},   {"wawo_btn", "wawo", "و"},   {"yaa_btn", "yaa", "ي"},
}};

} // namespace brisalm::shell
