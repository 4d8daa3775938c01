/*
 * Checks SHA-256 against known digests, then checks that the hex form converts back in either
 * letter case and that malformed hex text is refused.
 */
#include "runtime/net/Sha256.h"

#include <gtest/gtest.h>
#include <string_view>

namespace brisalm::net {
namespace {

// The span borrows the text's memory and must not outlive it; the string literals used here last
// for the whole program.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Sha256Test, MatchesThePublishedVectors) {
    EXPECT_EQ(toHex(sha256(bytesOf(""))), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(toHex(sha256(bytesOf("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes need a second 64-byte block, because the padding byte and the 8-byte length
    // bring them to 65.
    EXPECT_EQ(toHex(sha256(bytesOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(Sha256Test, HexReadsBackAndRefusesAnythingElse) {
    const auto digest = sha256(bytesOf("abc"));
    EXPECT_EQ(digestFromHex(toHex(digest)), digest);
    auto upper = toHex(digest);
    for (auto& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(digestFromHex(upper), digest);
    // In order: empty, 63 digits, 65 digits, the right length with letters outside hex, and a plus
    // sign that a lenient number parser would accept.
    for (std::string bad : {std::string(), toHex(digest).substr(1), toHex(digest) + "0", std::string(64, 'g'),
                            std::string("+").append(toHex(digest).substr(1))}) {
        EXPECT_FALSE(digestFromHex(bad)) << bad;
    }
}

} // namespace
} // namespace brisalm::net
