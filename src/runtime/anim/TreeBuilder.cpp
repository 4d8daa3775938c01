/*
 * Feeds the input through nlohmann's SAX parser and grows the tree value by value, checking each
 * limit before the value is stored. The stack holds the open containers: open() pushes, close()
 * pops, and insert() puts each new value into the one on top. Inside an object, key() must come
 * first, leaving the name in m_key for the next insert(). The first failure is recorded with its
 * path, and the false result makes the parser stop.
 */
#include "runtime/anim/TreeBuilder.h"

#include "runtime/anim/CborScanner.h"
#include "runtime/anim/Limits.h"
#include "runtime/anim/Utf8.h"

#include <algorithm>

namespace brisalm::anim {

namespace {

// What nlohmann passes as the element count when it is not known beforehand, as for JSON text.
// Such containers are bounded by counting as they grow.
constexpr std::size_t unknownLength = static_cast<std::size_t>(-1);
// The longest string any field can hold: a sound given as base64 text.
constexpr std::size_t maxStringBytes = (limits::maxSoundBytes + 2) / 3 * 4;
// At this point it is not known which field a byte string belongs to, so the larger of the two
// limits applies; readBytes() enforces the field's own limit later.
constexpr std::size_t maxBinaryBytes = std::max(limits::maxBitmapBytes, limits::maxSoundBytes);

} // namespace

std::optional<ParseError> TreeBuilder::build(std::span<const std::uint8_t> bytes, TreeFormat format,
                                             Json& out) {
    if (format == TreeFormat::Cbor) {
        if (auto error = checkCborStructure(bytes)) {
            return error;
        }
    }
    TreeBuilder builder(format);
    const std::uint8_t* first = bytes.data();
    const std::uint8_t* last = first + bytes.size();
    auto input = format == TreeFormat::Json ? Json::input_format_t::json : Json::input_format_t::cbor;
    // The final argument turns on strict mode, which makes bytes left over after the document an
    // error.
    bool complete = Json::sax_parse(first, last, &builder, input, true);
    // Must be tested before `complete`: a refusal by a handler also makes the parse return false,
    // and its specific error would be lost behind the general message below.
    if (builder.m_error) {
        return builder.m_error;
    }
    if (!complete || !builder.m_stack.empty()) {
        return ParseError{ParseErrorKind::Malformed, "", "the document ends early"};
    }
    out = std::move(builder.m_root);
    return std::nullopt;
}

bool TreeBuilder::string(Json::string_t& value) {
    return checkText(value) && place(Json(std::move(value)));
}

bool TreeBuilder::binary(Json::binary_t& value) {
    if (value.size() > maxBinaryBytes) {
        return fail(ParseErrorKind::TooLarge, "byte string of " + std::to_string(value.size()) + " bytes");
    }
    return place(Json(std::move(value)));
}

bool TreeBuilder::key(Json::string_t& key) {
    if (key.size() > limits::maxNameBytes) {
        return fail(ParseErrorKind::TooLarge, "key of " + std::to_string(key.size()) + " bytes");
    }
    if (!checkText(key)) {
        return false;
    }
    auto& object = m_stack.back().value->get_ref<Json::object_t&>();
    // insert() uses emplace(), which would silently keep the first value of a repeated key, so
    // duplicates have to be caught here.
    if (object.count(key) != 0) {
        return fail(ParseErrorKind::Duplicate, "key \"" + key + "\" given twice");
    }
    if (object.size() >= limits::maxContainerElements) {
        return fail(ParseErrorKind::TooMany,
                    "object of more than " + std::to_string(limits::maxContainerElements) + " keys");
    }
    // Set only after all checks, so an error raised above carries the path of the object and not
    // of the refused key.
    m_key = std::move(key);
    return true;
}

bool TreeBuilder::parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) {
    return fail(ParseErrorKind::Malformed, error.what());
}

bool TreeBuilder::open(Json::value_t type, std::size_t announced) {
    if (announced != unknownLength && announced > limits::maxContainerElements) {
        return fail(ParseErrorKind::TooMany,
                    "container announcing " + std::to_string(announced) + " elements");
    }
    // Tested before the push: with maxTreeDepth containers open, the next one is refused.
    if (m_stack.size() >= static_cast<std::size_t>(limits::maxTreeDepth)) {
        return fail(ParseErrorKind::TooDeep,
                    "nesting deeper than " + std::to_string(limits::maxTreeDepth) + " levels");
    }
    Json* slot = insert(Json(type));
    if (slot == nullptr) {
        return false;
    }
    // insert() has just set m_lastKey to the key stored in the parent object, or to null if the
    // parent is an array or this is the root.
    m_stack.push_back({slot, m_lastKey});
    return true;
}

bool TreeBuilder::close() {
    m_stack.pop_back();
    return true;
}

bool TreeBuilder::place(Json&& value) {
    return insert(std::move(value)) != nullptr;
}

// Returns where the value now lives, or null after a failure. The pointers kept in m_stack stay
// valid because an open container is the last element of its parent, and that parent gets nothing
// more until the child is closed; an array can therefore reallocate only when none of its elements
// is on the stack.
TreeBuilder::Json* TreeBuilder::insert(Json&& value) {
    // Containers count as values too; keys do not.
    if (++m_values > limits::maxTreeValues) {
        fail(ParseErrorKind::TooMany, "more than " + std::to_string(limits::maxTreeValues) + " values");
        return nullptr;
    }
    if (m_stack.empty()) {
        m_root = std::move(value);
        m_lastKey = nullptr;
        return &m_root;
    }
    Json& parent = *m_stack.back().value;
    if (parent.is_array()) {
        auto& array = parent.get_ref<Json::array_t&>();
        if (array.size() >= limits::maxContainerElements) {
            fail(ParseErrorKind::TooMany,
                 "array of more than " + std::to_string(limits::maxContainerElements) + " elements");
            return nullptr;
        }
        array.push_back(std::move(value));
        m_lastKey = nullptr;
        return &array.back();
    }
    auto& object = parent.get_ref<Json::object_t&>();
    auto placed = object.emplace(std::move(m_key), std::move(value)).first;
    // A moved-from string has no specified content, and currentPath() takes a non-empty m_key for
    // a pending key.
    m_key.clear();
    m_lastKey = &placed->first;
    return &placed->second;
}

bool TreeBuilder::checkText(const std::string& text) {
    if (text.size() > maxStringBytes) {
        return fail(ParseErrorKind::TooLarge, "string of " + std::to_string(text.size()) + " bytes");
    }
    if (m_format == TreeFormat::Cbor && !isValidUtf8(text)) {
        return fail(ParseErrorKind::Malformed, "text string that is not UTF-8");
    }
    return true;
}

bool TreeBuilder::fail(ParseErrorKind kind, std::string message) {
    // Later failures, such as one reported by the parser itself, do not replace the first.
    if (!m_error) {
        m_error = ParseError{kind, currentPath(), std::move(message)};
    }
    return false;
}

// The path of the value being read, from the open containers and the pending key.
std::string TreeBuilder::currentPath() const {
    std::string path;
    // The root adds nothing, so the walk starts at level 1 and asks the level below how it is
    // reached. An open child of an array is its last element, hence size() - 1. With the second
    // element of "paths" open under "symbols" and "a", the result is "symbols.a.paths[1]".
    for (std::size_t i = 1; i < m_stack.size(); ++i) {
        const Json& parent = *m_stack[i - 1].value;
        if (parent.is_array()) {
            path += "[" + std::to_string(parent.size() - 1) + "]";
        } else {
            path += (path.empty() ? "" : ".") + *m_stack[i].key;
        }
    }
    if (!m_key.empty()) {
        path += (path.empty() ? "" : ".") + m_key;
    }
    return path;
}

} // namespace brisalm::anim
