// Hands one of the app's link settings to the system opener of the stage that `from` is on.
// Off the stage nothing opens; the outcome is never reported.
#pragma once

#include "runtime/display/DisplayObject.h"

namespace brisalm::shell {

void openLink(const DisplayObject& from, const char* address);

} // namespace brisalm::shell
