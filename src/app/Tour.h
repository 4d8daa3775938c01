// Tour: a script of driver commands, one a line, for reviewers and for the README's screenshots.
//
//   tap NAME | tap X Y | press NAME|X Y | move X Y | release NAME|X Y | key CODE | tick N
//   wait MS | await MS | activate | deactivate | shot FILE | dump | dump NAME   (# starts a comment)
//
// NAME is a dotted path of instance names (HeadlessDriver::find); a pointer command on NAME acts
// at the centre of its bounds. CODE is `back`, `menu`, or a letter. N is a whole number of frames
// and MS a number of milliseconds, each worth at most a day of virtual time. `wait` moves the
// virtual clock; `await` runs the network in real time until no probe or download is under way,
// for at most MS. `dump` lines go to `out`; an unknown command, a bad argument or a NAME that names
// nothing is reported on `err` with its line number, and the tour goes on. A line longer than
// `maxTourLine` characters ends the tour with a problem, so that an endless input (a device, a
// pipe without newlines) never grows memory.
#pragma once

#include "app/HeadlessDriver.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>

namespace brisalm::app {

constexpr std::size_t maxTourLine = 4096;
// A tour file is read whole, and may not be larger than this.
constexpr std::size_t maxTourBytes = 16 * 1024 * 1024;

struct TourResult {
    int lines = 0;
    int problems = 0; // any makes the tour a failure
};

TourResult runTour(HeadlessDriver& driver, std::istream& in, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& shotsFolder);

} // namespace brisalm::app
