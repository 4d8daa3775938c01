/*
 * Makes the bytes that the parser tests feed in. A test takes validTree() or minimalTree(), edits
 * the tree and encodes it with jsonBytes() or cborBytes(). Trees from withBinaryMedia() belong
 * with cborBytes(), because JSON text has no byte strings.
 */
#include "AnimFixtures.h"

#include "runtime/anim/Base64.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace brisalm::anim::test {

Bytes readDataFile(const std::string& name) {
    std::ifstream file(std::string(BRISALM_TEST_DATA) + "/anim/" + name, std::ios::binary);
    if (!file) {
        // Throwing keeps a missing file from passing as an empty input.
        throw std::runtime_error("missing test data file " + name);
    }
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Json validTree() {
    return Json::parse(readDataFile("valid.json"));
}

Bytes jsonBytes(const Json& tree) {
    std::string text = tree.dump();
    return Bytes(text.begin(), text.end());
}

Bytes cborBytes(const Json& tree) {
    return Json::to_cbor(tree);
}

// Works on its own copy of the tree. The decoded value is dereferenced unchecked, so media must
// still be valid base64 here; damage it afterwards.
Json withBinaryMedia(Json tree) {
    for (auto& [name, symbol] : tree["symbols"].items()) {
        for (const char* field : {"png", "wav"}) {
            if (symbol.contains(field)) {
                symbol[field] = Json::binary(*decodeBase64(symbol[field].get<std::string>()));
            }
        }
    }
    return tree;
}

Json minimalTree() {
    return {{"format", "brisalm-anim"},
            {"version", 1},
            {"root", "Main"},
            {"symbols", {{"Main", {{"kind", "clip"}}}}}};
}

Bytes pngHeader(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t value : {width, height}) {
        // Highest byte first, as PNG stores integers: 300 becomes 0, 0, 1, 44.
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    Bytes rest = {8, 6, 0, 0, 0, 0, 0, 0, 0}; // 8-bit RGBA, no interlace; CRC (not checked)
    png.insert(png.end(), rest.begin(), rest.end());
    return png;
}

} // namespace brisalm::anim::test
