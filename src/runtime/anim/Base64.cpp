/*
 * Decodes text by cutting the padding, mapping characters to 6-bit values through a table built at
 * compile time, and emitting a byte whenever eight bits have gathered.
 */
#include "runtime/anim/Base64.h"

#include <array>

namespace brisalm::anim {

namespace {

constexpr std::uint8_t invalid = 0xFF;

constexpr std::array<std::uint8_t, 256> makeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(invalid);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<std::uint8_t>(alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> decodeTable = makeTable();

// Strips the padding of a padded text; nullopt when the padding is misplaced.
std::optional<std::string_view> withoutPadding(std::string_view text) {
    // At most two '=' are cut; a third stays in the text and fails the table lookup later.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    if (padding > 0 && text.size() % 4 != 0) {
        return std::nullopt;
    }
    return text.substr(0, text.size() - padding);
}

} // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    auto digits = withoutPadding(text);
    // One digit left over carries 6 bits, too few for a byte; two give one byte and three give
    // two.
    if (!digits || digits->size() % 4 == 1) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    out.reserve(digits->size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (char c : *digits) {
        std::uint8_t value = decodeTable[static_cast<std::uint8_t>(c)];
        if (value == invalid) {
            return std::nullopt;
        }
        // For "TQ", 19 then 16 make 19 * 64 + 16 = 1232 in 12 bits; shifting by 4 yields 77 ('M')
        // and the mask keeps the low 4 bits, here 0.
        bits = (bits << 6) | value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> bitCount));
            bits &= (1u << bitCount) - 1;
        }
    }
    return out;
}

} // namespace brisalm::anim
