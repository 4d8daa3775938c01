// Every field of a Document as one JSON value, so that tests can compare two Documents whole and
// print the difference.
#pragma once

#include "runtime/anim/Document.h"

#include <nlohmann/json.hpp>

namespace brisalm::anim::test {

nlohmann::json dump(const Document& document);

} // namespace brisalm::anim::test
