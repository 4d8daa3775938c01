// Typed reads of single values of the parsed tree, each checking type and range.
//
// Every function either stores the value in `out` and returns true, or records why not in the
// ErrorSink (with `where` as the path) and returns false. None throws or reads outside the value.
#pragma once

#include "runtime/anim/Document.h"
#include "runtime/anim/ErrorSink.h"
#include "runtime/anim/JsonPath.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace brisalm::anim {

using Json = nlohmann::json;

// "an integer", "a string", ... for messages.
std::string_view describeType(const Json& value);

bool readInteger(ErrorSink& errors, const Json& value, const JsonPath& where, std::int64_t min,
                 std::int64_t max, std::int64_t& out);
bool readInt(ErrorSink& errors, const Json& value, const JsonPath& where, int min, int max, int& out);
// Any finite number (integer or not) in [min, max].
bool readNumber(ErrorSink& errors, const Json& value, const JsonPath& where, double min, double max,
                double& out);
bool readBoolean(ErrorSink& errors, const Json& value, const JsonPath& where, bool& out);
// A non-empty string of at most limits::maxNameBytes bytes.
bool readName(ErrorSink& errors, const Json& value, const JsonPath& where, std::string& out);
// A string of at most `maxCodePoints` code points.
bool readText(ErrorSink& errors, const Json& value, const JsonPath& where, std::size_t maxCodePoints,
              std::string& out);
// "#RRGGBB" or "#RRGGBBAA".
bool readColour(ErrorSink& errors, const Json& value, const JsonPath& where, Colour& out);
// A byte string, or base64 text; at most `maxBytes` bytes once decoded.
bool readBytes(ErrorSink& errors, const Json& value, const JsonPath& where, std::size_t maxBytes, Bytes& out);
// An array of at most `maxElements` elements.
bool expectArray(ErrorSink& errors, const Json& value, const JsonPath& where, std::size_t maxElements);
// An object of at most `maxElements` keys.
bool expectObject(ErrorSink& errors, const Json& value, const JsonPath& where, std::size_t maxElements);

} // namespace brisalm::anim
