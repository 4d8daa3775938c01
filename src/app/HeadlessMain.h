// `brisalm --headless`: runs the app on the headless driver, plays a tour if one is given, and
// says what it did on standard error.
#pragma once

#include "app/HostOptions.h"

namespace brisalm::app {

int runHeadless(const HostOptions& options);

} // namespace brisalm::app
