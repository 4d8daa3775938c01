/*
 * Computes SHA-256 digests and converts them to and from hexadecimal text. The two conversions are
 * inverses for lower-case text; upper-case input is read too but comes back in lower case.
 */
#include "runtime/net/Sha256.h"

#include <charconv>
#include <memory>
#include <openssl/evp.h>

namespace brisalm::net {

Digest sha256(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned int length = 0;
    // EVP fails only when out of memory; a zero digest then matches no expected one.
    if (context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1 &&
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1 &&
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) == 1) {
        return digest;
    }
    return Digest{};
}

std::string toHex(const Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (auto byte : digest) {
        // The high half comes first: 0xa5 gives 'a' (10), then '5'.
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0xf]);
    }
    return hex;
}

std::optional<Digest> digestFromHex(std::string_view hex) {
    Digest digest{};
    // Checking the length first keeps every two-character read below inside the text.
    if (hex.size() != digest.size() * 2) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const char* pair = hex.data() + 2 * i;
        auto [end, error] = std::from_chars(pair, pair + 2, digest[i], 16);
        // from_chars may stop early without an error: "4g" yields 4 with `end` one character in,
        // so the end must be compared too.
        if (error != std::errc() || end != pair + 2) {
            return std::nullopt;
        }
    }
    return digest;
}

} // namespace brisalm::net
