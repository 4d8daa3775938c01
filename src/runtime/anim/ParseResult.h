// The outcome of parsing one animation file: a validated Document or the reason it was refused.
//
// Holds exactly one of the two by value. Ask ok() first; document() and error() assert in debug
// builds when asked for the side that is not there.
#pragma once

#include "runtime/anim/Document.h"
#include "runtime/anim/ParseError.h"

#include <cassert>
#include <utility>
#include <variant>

namespace brisalm::anim {

class ParseResult {
public:
    ParseResult(Document document) : m_value(std::move(document)) {}
    ParseResult(ParseError error) : m_value(std::move(error)) {}

    bool ok() const { return std::holds_alternative<Document>(m_value); }

    const Document& document() const& {
        assert(ok());
        return std::get<Document>(m_value);
    }
    // Moves the Document out, for callers that keep it (the loader's symbol library).
    Document document() && {
        assert(ok());
        return std::move(std::get<Document>(m_value));
    }
    const ParseError& error() const {
        assert(!ok());
        return std::get<ParseError>(m_value);
    }

private:
    std::variant<Document, ParseError> m_value;
};

} // namespace brisalm::anim
