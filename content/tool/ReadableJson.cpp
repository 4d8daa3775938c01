/*
 * Turns a document into indented text in two passes: the first makes a copy whose byte strings are
 * base64 text, the second writes that copy recursively. The conversion has to come first, because
 * the writer has no case of its own for bytes. The caller's document is left unchanged.
 */
#include "tool/ReadableJson.h"

#include <cassert>
#include <openssl/evp.h>

namespace brisalm::content {

namespace {

// A container whose one-line form is at most this long stays on one line.
constexpr std::size_t lineWidth = 100;
constexpr int indentStep = 2;

std::string base64(const Json::binary_t& bytes) {
    // EVP_EncodeBlock writes 4 characters per started group of 3 bytes, then a NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    // Returns the length without the NUL, so the resize drops it. Four bytes start two groups and
    // give 8 characters in a buffer of 9.
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    assert(written >= 0);
    out.resize(static_cast<std::size_t>(written));
    return out;
}

Json withTextBytes(const Json& value) {
    if (value.is_binary()) {
        return base64(value.get_binary());
    }
    if (value.is_structured()) {
        Json out = value;
        // Replacing elements in a copy keeps the keys and their order.
        for (auto& element : out) {
            element = withTextBytes(element);
        }
        return out;
    }
    return value;
}

void write(const Json& value, int indent, std::string& out) {
    std::string oneLine = value.dump();
    // The indent counts towards the limit, but a key or comma does not: at indent 4 a container of
    // 96 characters stays on one line and one of 97 is split.
    if (!value.is_structured() || value.empty() || oneLine.size() + indent <= lineWidth) {
        out += oneLine;
        return;
    }
    const bool object = value.is_object();
    const std::string inner(indent + indentStep, ' ');
    out += object ? "{\n" : "[\n";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += first ? "" : ",\n";
        first = false;
        out += inner;
        if (object) {
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += Json(it.key()).dump() + ": ";
        }
        write(it.value(), indent + indentStep, out);
    }
    out += '\n';
    out.append(indent, ' ');
    out += object ? '}' : ']';
}

} // namespace

std::string readableJson(const Json& document) {
    std::string out;
    write(withTextBytes(document), 0, out);
    out += "\n";
    return out;
}

} // namespace brisalm::content
