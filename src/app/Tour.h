// Tour: a script of driver commands, one a line, for reviewers and for the README's screenshots.
//
//   tap NAME | tap X Y | press NAME|X Y | move X Y | release NAME|X Y | key CODE | tick N
//   wait MS | await MS | activate | deactivate | shot FILE | dump | dump NAME   (# starts a comment)
//
// NAME is a dotted path of instance names (HeadlessDriver::find); a pointer command on NAME acts
// at the centre of its bounds. `wait` moves the virtual clock; `await` runs the network in real
// time until no probe or download is under way, for at most MS milliseconds. CODE is `back`,
// `menu`, or a letter. `dump` lines go to `out`; an unknown command, a bad argument or a NAME that
// names nothing is reported on `err` with its line number, and the tour goes on.
#pragma once

#include "app/HeadlessDriver.h"

#include <filesystem>
#include <iosfwd>

namespace brisalm::app {

struct TourResult {
    int lines = 0;
    int problems = 0;
};

TourResult runTour(HeadlessDriver& driver, std::istream& in, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& shotsFolder);

} // namespace brisalm::app
