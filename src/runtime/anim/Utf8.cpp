/*
 * Validates UTF-8 one sequence at a time, taking the length from the lead byte, then checking the
 * continuation bytes and the tighter range some leads set for the second byte, and counts code
 * points by skipping continuation bytes.
 */
#include "runtime/anim/Utf8.h"

#include <cstdint>

namespace brisalm::anim {

namespace {

// Length of the sequence that starts with `lead`, or 0 if no sequence starts with it.
std::size_t sequenceLength(std::uint8_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters,
    // and 0xF5 upwards because they would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The second byte carries the rules against overlong forms, surrogates and values past U+10FFFF.
bool secondByteAllowed(std::uint8_t lead, std::uint8_t second) {
    // For example ED 9F BF is U+D7FF, the last code point before the surrogates, while ED A0 80
    // would be U+D800 and is refused.
    switch (lead) {
    case 0xE0:
        return second >= 0xA0;
    case 0xED:
        return second <= 0x9F;
    case 0xF0:
        return second >= 0x90;
    case 0xF4:
        return second <= 0x8F;
    default:
        return true;
    }
}

} // namespace

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = sequenceLength(lead);
        // Ensures that the whole sequence lies within the text before its further bytes are read,
        // so a cut-off ending is invalid.
        if (length == 0 || text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (!isContinuation(static_cast<std::uint8_t>(text[i + k]))) {
                return false;
            }
        }
        // An ASCII byte may be the last one of the text, so the length is tested before the second
        // byte is touched.
        if (length > 1 && !secondByteAllowed(lead, static_cast<std::uint8_t>(text[i + 1]))) {
            return false;
        }
        i += length;
    }
    return true;
}

// Does no validation. "é" is C3 A9, where only C3 counts, giving 1.
std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += isContinuation(static_cast<std::uint8_t>(c)) ? 0 : 1;
    }
    return count;
}

} // namespace brisalm::anim
