// Keeps the first error of one parse.
//
// The readers return false as soon as something is wrong, after telling the sink why; callers
// chain reads with && and stop at the first false, so only the first reason is ever recorded.
#pragma once

#include "runtime/anim/JsonPath.h"
#include "runtime/anim/ParseError.h"

#include <optional>
#include <string>
#include <utility>

namespace brisalm::anim {

class ErrorSink {
public:
    // Records the error unless one is already recorded; always false, for `return errors.fail(...)`.
    bool fail(ParseErrorKind kind, const JsonPath& where, std::string message) {
        if (!m_error) {
            m_error = ParseError{kind, where.str(), std::move(message)};
        }
        return false;
    }

    const std::optional<ParseError>& error() const { return m_error; }

private:
    std::optional<ParseError> m_error;
};

} // namespace brisalm::anim
