// Typed reads of the fields of one object of the parsed tree.
//
// Wraps ValueReader for named fields: an absent optional field leaves `out` at its default (the
// defaults of Document.h), an absent required field is a MissingField error, and allowOnly()
// refuses keys the format does not define, so that a misspelt field is an error, not a silent
// default. The reader refers to the object it reads and to the parent of its path; both must
// outlive it.
#pragma once

#include "runtime/anim/ValueReader.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace brisalm::anim {

enum class Presence { Optional, Required };

class ObjectReader {
public:
    ObjectReader(ErrorSink& errors, const Json& object, JsonPath where)
        : m_errors(errors), m_object(object), m_where(where) {}

    // The value is an object, and each of its keys is one of `keys`.
    bool allowOnly(std::initializer_list<std::string_view> keys);

    // The field's value, or null when absent; require() also records MissingField.
    const Json* find(std::string_view key) const;
    const Json* require(std::string_view key);
    JsonPath pathOf(std::string_view key) const { return m_where.key(key); }
    ErrorSink& errors() { return m_errors; }

    bool integer(std::string_view key, int min, int max, int& out, Presence presence = Presence::Optional);
    bool number(std::string_view key, double min, double max, double& out);
    bool boolean(std::string_view key, bool& out);
    bool name(std::string_view key, std::string& out, Presence presence = Presence::Optional);
    bool name(std::string_view key, std::optional<std::string>& out);
    bool text(std::string_view key, std::size_t maxCodePoints, std::string& out);
    bool colour(std::string_view key, Colour& out);
    bool colour(std::string_view key, std::optional<Colour>& out);
    bool bytes(std::string_view key, std::size_t maxBytes, Bytes& out);

    // A string field that must be one of `choices`; anything else is an `unknown` error.
    template <class Enum>
    bool choice(std::string_view key, std::initializer_list<std::pair<std::string_view, Enum>> choices,
                Enum& out, Presence presence = Presence::Optional,
                ParseErrorKind unknown = ParseErrorKind::OutOfRange) {
        const Json* value = presence == Presence::Required ? require(key) : find(key);
        if (value == nullptr) {
            return presence == Presence::Optional;
        }
        std::string word;
        if (!readName(m_errors, *value, pathOf(key), word)) {
            return false;
        }
        for (const auto& [candidate, result] : choices) {
            if (candidate == word) {
                out = result;
                return true;
            }
        }
        return m_errors.fail(unknown, pathOf(key), "\"" + word + "\" is not one of the allowed values");
    }

private:
    // Reads the field with `read` if present; absent is fine unless required.
    template <class Read> bool field(std::string_view key, Presence presence, Read&& read) {
        const Json* value = presence == Presence::Required ? require(key) : find(key);
        return value == nullptr ? presence == Presence::Optional : read(*value, pathOf(key));
    }

    ErrorSink& m_errors;
    const Json& m_object;
    JsonPath m_where; // a copy: its parent link still refers to the caller's path
};

} // namespace brisalm::anim
