/*
 * Maps a ParseErrorKind to the spelling of its enumerator. The results view string literals, so
 * they stay valid for the whole run.
 */
#include "runtime/anim/ParseError.h"

namespace brisalm::anim {

std::string_view toString(ParseErrorKind kind) {
    // There is no default label, which lets a compiler that warns about unhandled enumerators
    // point at a kind added without a case here.
    switch (kind) {
    case ParseErrorKind::TooLarge:
        return "TooLarge";
    case ParseErrorKind::Malformed:
        return "Malformed";
    case ParseErrorKind::TooDeep:
        return "TooDeep";
    case ParseErrorKind::TooMany:
        return "TooMany";
    case ParseErrorKind::WrongType:
        return "WrongType";
    case ParseErrorKind::MissingField:
        return "MissingField";
    case ParseErrorKind::UnknownField:
        return "UnknownField";
    case ParseErrorKind::Duplicate:
        return "Duplicate";
    case ParseErrorKind::BadVersion:
        return "BadVersion";
    case ParseErrorKind::OutOfRange:
        return "OutOfRange";
    case ParseErrorKind::UnknownSymbol:
        return "UnknownSymbol";
    case ParseErrorKind::WrongKind:
        return "WrongKind";
    case ParseErrorKind::UnknownLabel:
        return "UnknownLabel";
    case ParseErrorKind::UnknownOp:
        return "UnknownOp";
    case ParseErrorKind::Cycle:
        return "Cycle";
    case ParseErrorKind::BadBase64:
        return "BadBase64";
    case ParseErrorKind::BadBitmap:
        return "BadBitmap";
    case ParseErrorKind::BadSound:
        return "BadSound";
    }
    // Reached when `kind` holds a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

} // namespace brisalm::anim
