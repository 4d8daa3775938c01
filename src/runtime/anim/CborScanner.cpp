/*
 * Walks a CBOR document once and reports the first structural error, without building any values.
 * scan() keeps a stack of open items in place of recursion, so nesting in the input does not use
 * up the call stack. step() reads one header at a time; item() skips a string's bytes or opens a
 * new level, and a level closes when its count runs out or a break byte comes. readHead() and
 * take() move m_at forward, and fail() sets the error that ends the loop.
 */
#include "runtime/anim/CborScanner.h"

#include "runtime/anim/Limits.h"

#include <string>
#include <vector>

namespace brisalm::anim {

namespace {

// The order matters: a header's top three bits are cast straight to this enum.
enum class Major : std::uint8_t { Unsigned, Negative, Bytes, Text, Array, Map, Tag, Simple };

constexpr std::uint8_t indefinite = 31;
constexpr std::uint8_t breakByte = 0xFF;

// What the scanner still expects inside one open item.
struct Level {
    // Items counts down to zero, IndefiniteItems runs until a break, and Chunks is an indefinite
    // string made of definite pieces.
    enum class Kind { Items, IndefiniteItems, Chunks } kind;
    std::uint64_t remaining = 0; // Items: items still to come
    Major chunkType = Major::Bytes;
    bool isMap = false;
    std::uint64_t seen = 0; // IndefiniteItems: items so far, to check a map's pairs
};

struct Head {
    Major major;
    std::uint8_t info;
    std::uint64_t value;
};

class Scanner {
public:
    explicit Scanner(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::optional<ParseError> scan();

private:
    void step();
    void closeIndefinite(const Level& level);
    void chunk(const Level& level, const Head& head);
    bool readHead(Head& head);
    bool take(std::uint64_t count);
    bool item(const Head& head);
    bool open(Level level);
    bool fail(ParseErrorKind kind, const std::string& message);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    std::vector<Level> m_open;
    // Open arrays and maps, without the document level or chunked strings; the depth limit applies
    // to this count.
    int m_containers = 0;
    std::optional<ParseError> m_error;
};

std::optional<ParseError> Scanner::scan() {
    // The document itself is a level expecting one item, so empty input fails as ending early. For
    // the bytes 82 01 02 the array opens with two items, both are read, the two levels close and
    // m_at ends at 3, the size.
    m_open.push_back({Level::Kind::Items, 1});
    while (!m_open.empty() && !m_error) {
        step();
    }
    if (!m_error && m_at != m_bytes.size()) {
        fail(ParseErrorKind::Malformed, "bytes after the end of the document");
    }
    return m_error;
}

// Reads one head inside the innermost open item, or closes that item.
void Scanner::step() {
    Level& level = m_open.back();
    if (level.kind == Level::Kind::Items && level.remaining == 0) {
        m_containers -= m_open.size() > 1 ? 1 : 0;
        m_open.pop_back();
        return;
    }
    // Looked at before readHead moves past the byte. A break in a counted level is not taken as a
    // close and fails in item().
    bool isBreak = m_at < m_bytes.size() && m_bytes[m_at] == breakByte;
    Head head{};
    if (!readHead(head)) {
        return;
    }
    if (isBreak && level.kind != Level::Kind::Items) {
        closeIndefinite(level);
    } else if (level.kind == Level::Kind::Chunks) {
        chunk(level, head);
    } else {
        // Both counters change before item(), because opening a level can move the vector's
        // storage and leave `level` dangling.
        level.remaining -= level.kind == Level::Kind::Items ? 1 : 0;
        level.seen += 1;
        item(head);
    }
}

void Scanner::closeIndefinite(const Level& level) {
    if (level.isMap && level.seen % 2 != 0) {
        fail(ParseErrorKind::Malformed, "a map ends between a key and its value");
        return;
    }
    m_containers -= level.kind == Level::Kind::IndefiniteItems ? 1 : 0;
    m_open.pop_back();
}

void Scanner::chunk(const Level& level, const Head& head) {
    if (head.major != level.chunkType || head.info == indefinite) {
        fail(ParseErrorKind::Malformed, "a string chunk that is not a definite string of the same type");
        return;
    }
    take(head.value);
}

bool Scanner::readHead(Head& head) {
    if (m_at >= m_bytes.size()) {
        return fail(ParseErrorKind::Malformed, "the document ends early");
    }
    std::uint8_t initial = m_bytes[m_at++];
    head.major = static_cast<Major>(initial >> 5);
    head.info = initial & 0x1F;
    head.value = head.info;
    if (head.info >= 28 && head.info <= 30) {
        return fail(ParseErrorKind::Malformed, "reserved header byte");
    }
    if (head.info < 24 || head.info == indefinite) {
        return true;
    }
    // Info 24 to 27 means 1, 2, 4 or 8 bytes follow, highest byte first: 19 01 00 has info 25 and
    // gives 256.
    std::size_t length = std::size_t{1} << (head.info - 24);
    if (m_bytes.size() - m_at < length) {
        return fail(ParseErrorKind::Malformed, "the document ends early");
    }
    head.value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        head.value = head.value << 8 | m_bytes[m_at++];
    }
    return true;
}

bool Scanner::take(std::uint64_t count) {
    // Compared by subtraction: m_at never passes the size, while m_at + count could wrap for a
    // huge 64-bit length.
    if (m_bytes.size() - m_at < count) {
        return fail(ParseErrorKind::Malformed, "the document ends early");
    }
    m_at += static_cast<std::size_t>(count);
    return true;
}

bool Scanner::item(const Head& head) {
    bool isIndefinite = head.info == indefinite;
    switch (head.major) {
    case Major::Unsigned:
    case Major::Negative:
        return !isIndefinite || fail(ParseErrorKind::Malformed, "an integer of indefinite length");
    case Major::Bytes:
    case Major::Text:
        return isIndefinite ? open({Level::Kind::Chunks, 0, head.major}) : take(head.value);
    case Major::Array:
    case Major::Map: {
        bool isMap = head.major == Major::Map;
        if (isIndefinite) {
            return open({Level::Kind::IndefiniteItems, 0, Major::Bytes, isMap});
        }
        if (head.value > limits::maxContainerElements) {
            return fail(ParseErrorKind::TooMany,
                        "a container announcing " + std::to_string(head.value) + " elements");
        }
        // A map announces pairs, so 3 pairs wait for 6 items.
        return open({Level::Kind::Items, isMap ? head.value * 2 : head.value, Major::Bytes, isMap});
    }
    case Major::Tag:
        return fail(ParseErrorKind::Malformed, "CBOR tags are not part of the format");
    case Major::Simple:
        if (isIndefinite) {
            return fail(ParseErrorKind::Malformed, "a break outside an indefinite-length item");
        }
        // Values below 32 must not use the extra byte, so F8 14 is refused. Floats (info 25 to 27)
        // pass, their bytes already read by readHead.
        return head.info != 24 || head.value >= 32 ||
               fail(ParseErrorKind::Malformed, "a badly encoded simple value");
    }
    return false;
}

bool Scanner::open(Level level) {
    if (level.kind != Level::Kind::Chunks && ++m_containers > limits::maxTreeDepth) {
        return fail(ParseErrorKind::TooDeep,
                    "nesting deeper than " + std::to_string(limits::maxTreeDepth) + " levels");
    }
    m_open.push_back(level);
    return true;
}

bool Scanner::fail(ParseErrorKind kind, const std::string& message) {
    if (!m_error) {
        m_error = ParseError{kind, "", "CBOR byte " + std::to_string(m_at) + ": " + message};
    }
    return false;
}

} // namespace

std::optional<ParseError> checkCborStructure(std::span<const std::uint8_t> bytes) {
    return Scanner(bytes).scan();
}

} // namespace brisalm::anim
