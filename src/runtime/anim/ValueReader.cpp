/*
 * Reads single JSON values into C++ types, checking type first and then range or size. Each reader
 * returns true with the result stored, or reports one error with the value's path and returns
 * false. The readers convert nothing between types, apart from accepting integers where a number
 * is wanted and base64 text where bytes are wanted. They look at one value at a time; the limits
 * that depend on the field are passed in by the caller.
 */
#include "runtime/anim/ValueReader.h"

#include "runtime/anim/Base64.h"
#include "runtime/anim/Limits.h"
#include "runtime/anim/Utf8.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace brisalm::anim {

namespace {

bool wrongType(ErrorSink& errors, const Json& value, const JsonPath& where, std::string_view wanted) {
    return errors.fail(ParseErrorKind::WrongType, where,
                       "expected " + std::string(wanted) + ", found " + std::string(describeType(value)));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Each digit shifts the value by four bits, so "1F" gives 1 * 16 + 15 = 31. At most eight digits
// fit; readColour() passes six or two.
std::optional<std::uint32_t> parseHex(std::string_view digits) {
    std::uint32_t value = 0;
    for (char c : digits) {
        int digit = hexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Shortest text that reads back as the same double: "1.5", not "1.500000".
std::string formatNumber(double number) {
    // The shortest form of a double needs at most 24 characters, so the buffer is large enough.
    // to_chars() writes no terminator, which is why the string is built from the end pointer.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, number).ptr;
    return std::string(text, end);
}

} // namespace

std::string_view describeType(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    // The parser stores non-negative integers as unsigned and negative ones as signed; messages
    // make no difference between the two.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::binary:
        return "a byte string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::discarded:
        break;
    }
    return "nothing";
}

bool readInteger(ErrorSink& errors, const Json& value, const JsonPath& where, std::int64_t min,
                 std::int64_t max, std::int64_t& out) {
    if (!value.is_number_integer()) {
        return wrongType(errors, value, where, "an integer");
    }
    // Converting an unsigned value above the int64 maximum would wrap: 18446744073709551615 would
    // turn into -1 and could pass the range check. The flag is tested separately below, because
    // the substituted maximum is itself in range when `max` is the int64 maximum.
    bool tooBig =
        value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::int64_t number = tooBig ? std::numeric_limits<std::int64_t>::max() : value.get<std::int64_t>();
    if (tooBig || number < min || number > max) {
        return errors.fail(ParseErrorKind::OutOfRange, where,
                           value.dump() + " is outside [" + std::to_string(min) + ", " + std::to_string(max) +
                               "]");
    }
    out = number;
    return true;
}

// The bounds are ints, so a number that passes them fits and the cast loses nothing.
bool readInt(ErrorSink& errors, const Json& value, const JsonPath& where, int min, int max, int& out) {
    std::int64_t number = 0;
    if (!readInteger(errors, value, where, min, max, number)) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool readNumber(ErrorSink& errors, const Json& value, const JsonPath& where, double min, double max,
                double& out) {
    if (!value.is_number()) {
        return wrongType(errors, value, where, "a number");
    }
    double number = value.get<double>();
    // NaN compares false with both bounds and would slip through them, so finiteness is tested on
    // its own. CBOR input can carry NaN and infinities.
    if (!std::isfinite(number) || number < min || number > max) {
        return errors.fail(ParseErrorKind::OutOfRange, where,
                           formatNumber(number) + " is outside [" + formatNumber(min) + ", " +
                               formatNumber(max) + "]");
    }
    out = number;
    return true;
}

bool readBoolean(ErrorSink& errors, const Json& value, const JsonPath& where, bool& out) {
    if (!value.is_boolean()) {
        return wrongType(errors, value, where, "a boolean");
    }
    out = value.get<bool>();
    return true;
}

bool readName(ErrorSink& errors, const Json& value, const JsonPath& where, std::string& out) {
    if (!value.is_string()) {
        return wrongType(errors, value, where, "a name");
    }
    const auto& name = value.get_ref<const std::string&>();
    // The limit is in bytes, so a name with non-ASCII characters may have fewer characters than
    // the limit says.
    if (name.empty() || name.size() > limits::maxNameBytes) {
        return errors.fail(ParseErrorKind::OutOfRange, where,
                           "names have 1 to " + std::to_string(limits::maxNameBytes) + " bytes");
    }
    out = name;
    return true;
}

bool readText(ErrorSink& errors, const Json& value, const JsonPath& where, std::size_t maxCodePoints,
              std::string& out) {
    if (!value.is_string()) {
        return wrongType(errors, value, where, "a string");
    }
    const auto& text = value.get_ref<const std::string&>();
    // A text has at least as many bytes as code points, so the count is needed only when the bytes
    // exceed the limit.
    if (text.size() > maxCodePoints && codePointCount(text) > maxCodePoints) {
        return errors.fail(ParseErrorKind::TooLarge, where,
                           "text longer than " + std::to_string(maxCodePoints) + " characters");
    }
    out = text;
    return true;
}

// "#FF000080" gives the colour 0xFF0000 and alpha 0x80, that is 128 / 255 or about 0.5. Without
// the last two digits alpha stays 0xFF, which gives 1.0. Hex digits may be in either case.
bool readColour(ErrorSink& errors, const Json& value, const JsonPath& where, Colour& out) {
    if (!value.is_string()) {
        return wrongType(errors, value, where, "a colour");
    }
    std::string_view text = value.get_ref<const std::string&>();
    std::optional<std::uint32_t> rgb;
    std::optional<std::uint32_t> alpha = 0xFF;
    // A text of another length or without '#' leaves `rgb` empty and so fails in the same check as
    // a bad digit.
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
        rgb = parseHex(text.substr(1, 6));
        alpha = text.size() == 9 ? parseHex(text.substr(7, 2)) : alpha;
    }
    if (!rgb || !alpha) {
        return errors.fail(ParseErrorKind::WrongType, where, "colours are \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    out = Colour{*rgb, *alpha / 255.0};
    return true;
}

// Takes CBOR byte strings as they are and decodes strings as base64. Unlike in the other readers,
// `out` may already be overwritten when this returns false, so callers should pass a local and
// move it on after success.
bool readBytes(ErrorSink& errors, const Json& value, const JsonPath& where, std::size_t maxBytes,
               Bytes& out) {
    if (value.is_binary()) {
        out = value.get_binary();
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Four base64 characters stand for three bytes, so the size is estimated from the text and
        // oversized input is refused before it is decoded.
        if (text.size() / 4 * 3 > maxBytes) {
            return errors.fail(ParseErrorKind::TooLarge, where,
                               "base64 text of more than " + std::to_string(maxBytes) + " bytes");
        }
        auto decoded = decodeBase64(text);
        if (!decoded) {
            return errors.fail(ParseErrorKind::BadBase64, where, "text that is not base64");
        }
        out = std::move(*decoded);
    } else {
        return wrongType(errors, value, where, "bytes");
    }
    // Byte strings have not been measured before this point; decoded text is measured again by its
    // real size.
    if (out.size() > maxBytes) {
        return errors.fail(ParseErrorKind::TooLarge, where,
                           std::to_string(out.size()) + " bytes, more than " + std::to_string(maxBytes));
    }
    return true;
}

// Looks at the type and count only, leaving the elements to the caller. Callers rely on it before
// they size a vector by the array's length.
bool expectArray(ErrorSink& errors, const Json& value, const JsonPath& where, std::size_t maxElements) {
    if (!value.is_array()) {
        return wrongType(errors, value, where, "an array");
    }
    if (value.size() > maxElements) {
        return errors.fail(ParseErrorKind::TooMany, where,
                           std::to_string(value.size()) + " elements, more than " +
                               std::to_string(maxElements));
    }
    return true;
}

// The counterpart for objects, where the count is the number of keys; the entries themselves are
// not looked at.
bool expectObject(ErrorSink& errors, const Json& value, const JsonPath& where, std::size_t maxElements) {
    if (!value.is_object()) {
        return wrongType(errors, value, where, "an object");
    }
    if (value.size() > maxElements) {
        return errors.fail(ParseErrorKind::TooMany, where,
                           std::to_string(value.size()) + " entries, more than " +
                               std::to_string(maxElements));
    }
    return true;
}

} // namespace brisalm::anim
