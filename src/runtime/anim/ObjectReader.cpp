/*
 * Reads named fields of one JSON object into typed outputs. The typed reads hand field() a lambda;
 * it looks the key up, settles absence by Presence, and otherwise passes value and path to the
 * matching ValueReader function and returns its result. Errors collect in the shared ErrorSink
 * while false travels up, so callers can chain reads with &&. Call allowOnly() first: find() on a
 * non-object reports the key absent, so optional reads would quietly succeed.
 */
#include "runtime/anim/ObjectReader.h"

#include <algorithm>

namespace brisalm::anim {

bool ObjectReader::allowOnly(std::initializer_list<std::string_view> keys) {
    if (!m_object.is_object()) {
        return m_errors.fail(ParseErrorKind::WrongType, m_where,
                             "expected an object, found " + std::string(describeType(m_object)));
    }
    // Stops at the first unknown key; required keys that are absent surface later, in require().
    for (const auto& [key, value] : m_object.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            return m_errors.fail(ParseErrorKind::UnknownField, m_where.key(key), "no such field here");
        }
    }
    return true;
}

// A field holding JSON null is present, so it yields a pointer and meets the type check instead of
// the default. The pointer refers into the tree.
const Json* ObjectReader::find(std::string_view key) const {
    auto found = m_object.find(key);
    return found == m_object.end() ? nullptr : &*found;
}

const Json* ObjectReader::require(std::string_view key) {
    const Json* value = find(key);
    if (value == nullptr) {
        m_errors.fail(ParseErrorKind::MissingField, pathOf(key), "required field is missing");
    }
    return value;
}

bool ObjectReader::integer(std::string_view key, int min, int max, int& out, Presence presence) {
    return field(key, presence, [&](const Json& value, const JsonPath& where) {
        return readInt(m_errors, value, where, min, max, out);
    });
}

bool ObjectReader::number(std::string_view key, double min, double max, double& out) {
    return field(key, Presence::Optional, [&](const Json& value, const JsonPath& where) {
        return readNumber(m_errors, value, where, min, max, out);
    });
}

bool ObjectReader::boolean(std::string_view key, bool& out) {
    return field(key, Presence::Optional, [&](const Json& value, const JsonPath& where) {
        return readBoolean(m_errors, value, where, out);
    });
}

bool ObjectReader::name(std::string_view key, std::string& out, Presence presence) {
    return field(key, presence, [&](const Json& value, const JsonPath& where) {
        return readName(m_errors, value, where, out);
    });
}

// emplace() runs inside the lambda, so an absent field leaves the optional as it was. A failed
// read leaves it engaged, so `out` means something only after true.
bool ObjectReader::name(std::string_view key, std::optional<std::string>& out) {
    return field(key, Presence::Optional, [&](const Json& value, const JsonPath& where) {
        return readName(m_errors, value, where, out.emplace());
    });
}

bool ObjectReader::text(std::string_view key, std::size_t maxCodePoints, std::string& out) {
    return field(key, Presence::Optional, [&](const Json& value, const JsonPath& where) {
        return readText(m_errors, value, where, maxCodePoints, out);
    });
}

bool ObjectReader::colour(std::string_view key, Colour& out) {
    return field(key, Presence::Optional, [&](const Json& value, const JsonPath& where) {
        return readColour(m_errors, value, where, out);
    });
}

bool ObjectReader::colour(std::string_view key, std::optional<Colour>& out) {
    return field(key, Presence::Optional, [&](const Json& value, const JsonPath& where) {
        return readColour(m_errors, value, where, out.emplace());
    });
}

// Presence is fixed to Required here, so an absent field fails instead of leaving `out` at a
// default.
bool ObjectReader::bytes(std::string_view key, std::size_t maxBytes, Bytes& out) {
    return field(key, Presence::Required, [&](const Json& value, const JsonPath& where) {
        return readBytes(m_errors, value, where, maxBytes, out);
    });
}

} // namespace brisalm::anim
