// Why an animation file was refused.
//
// The parser's only failure channel: it never throws and never crashes on bad input, it returns
// one of these. `where` is the path of the offending value in the document (for example
// "symbols.Main.placements[2].to"), empty when the file as a whole is at fault; `message` says
// what is wrong in words for authors. The loader swallows the error; tools print it.
#pragma once

#include <string>
#include <string_view>

namespace brisalm::anim {

enum class ParseErrorKind {
    TooLarge,      // the input is longer than limits::maxInputBytes
    Malformed,     // not JSON/CBOR: syntax error, truncated, trailing bytes, invalid UTF-8
    TooDeep,       // tree nesting or chain of symbols past its bound
    TooMany,       // a count past its bound (elements, values, symbols, frames, instances, ...)
    WrongType,     // a value of the wrong type or shape
    MissingField,  // a required field is absent
    UnknownField,  // a field the format does not define
    Duplicate,     // a key given twice, or two placements on one depth at one frame
    BadVersion,    // format name or version not understood
    OutOfRange,    // a number outside its range (frames, sizes, alpha, ...)
    UnknownSymbol, // a reference to a symbol the document does not define
    WrongKind,     // a reference to a symbol of a kind that cannot be used there
    UnknownLabel,  // a goto or mask names a label or instance the clip does not have
    UnknownOp,     // an action op or path command the format does not define
    Cycle,         // symbols that place themselves through some chain
    BadBase64,     // a binary field given as text that is not base64
    BadBitmap,     // not a PNG, or a PNG header out of bounds
    BadSound,      // not a RIFF WAVE file
};

std::string_view toString(ParseErrorKind kind);

struct ParseError {
    ParseErrorKind kind = ParseErrorKind::Malformed;
    std::string where;
    std::string message;

    // "where: message", or the message alone.
    std::string describe() const { return where.empty() ? message : where + ": " + message; }
};

} // namespace brisalm::anim
