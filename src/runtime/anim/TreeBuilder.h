// Builds the nlohmann::json tree of an animation file from SAX events, within fixed bounds.
//
// nlohmann-json's CBOR reader recurses once per nesting level without a limit of its own, and its
// DOM builder trusts announced lengths; this handler is what keeps both bounded. It refuses, before
// the reader descends further, any container past limits::maxTreeDepth, any announced or counted
// container size past limits::maxContainerElements, more than limits::maxTreeValues values in all,
// over-long strings and binaries, duplicate keys, and (for CBOR, whose strings the library does not
// check) invalid UTF-8. The first refusal stops the reader and is kept as a ParseError. CBOR input
// first passes checkCborStructure(), which bounds the reader's recursion inside strings.
#pragma once

#include "runtime/anim/ParseError.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brisalm::anim {

enum class TreeFormat { Json, Cbor };

class TreeBuilder {
public:
    using Json = nlohmann::json;

    // Parses all of `bytes` (trailing bytes are an error) into `out`. Never throws for bad input.
    static std::optional<ParseError> build(std::span<const std::uint8_t> bytes, TreeFormat format, Json& out);

    explicit TreeBuilder(TreeFormat format) : m_format(format) {}

    // The SAX interface of nlohmann::json::sax_parse (the library's names, hence not camelCase).
    bool null() { return place(Json(nullptr)); }
    bool boolean(bool value) { return place(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return place(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return place(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return place(Json(value)); }
    bool string(Json::string_t& value);
    bool binary(Json::binary_t& value);
    bool start_object(std::size_t elements) { return open(Json::value_t::object, elements); }
    bool key(Json::string_t& key);
    bool end_object() { return close(); }
    bool start_array(std::size_t elements) { return open(Json::value_t::array, elements); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::json::exception& error);

    Json& root() { return m_root; }
    const std::optional<ParseError>& error() const { return m_error; }

private:
    struct Level {
        Json* value;
        const std::string* key; // the key this container sits under in its parent object
    };

    bool open(Json::value_t type, std::size_t announced);
    bool close();
    bool place(Json&& value);
    Json* insert(Json&& value);
    bool checkText(const std::string& text);
    bool fail(ParseErrorKind kind, std::string message);
    std::string currentPath() const;

    TreeFormat m_format;
    Json m_root;
    std::vector<Level> m_stack;
    std::string m_key;
    const std::string* m_lastKey = nullptr;
    std::size_t m_values = 0;
    std::optional<ParseError> m_error;
};

} // namespace brisalm::anim
