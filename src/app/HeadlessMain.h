// `brisalm --headless`: runs the app on the headless driver, plays a tour if one is given, and
// says what it did on standard error. 0 when all went well; 1 when the app could not start, a file
// could not be read or written, or the tour had any problem.
#pragma once

#include "app/HostOptions.h"

namespace brisalm::app {

int runHeadless(const HostOptions& options);

} // namespace brisalm::app
