// The JSON value type the content tool builds documents in. Ordered, so that the readable copy
// of a package lists fields and symbols in the order the artwork code gives them.
#pragma once

#include <nlohmann/json.hpp>

namespace brisalm::content {

using Json = nlohmann::ordered_json;

} // namespace brisalm::content
