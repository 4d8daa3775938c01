// The readable copy of a document for authors (main.json): byte strings as base64 text, the
// only form the format's JSON has for them, and a layout that keeps short arrays and objects on
// one line so that a shape or a placement reads at a glance. The runtime's parser reads it as it
// reads the packaged CBOR.
#pragma once

#include "tool/Json.h"

#include <string>

namespace brisalm::content {

std::string readableJson(const Json& document);

} // namespace brisalm::content
