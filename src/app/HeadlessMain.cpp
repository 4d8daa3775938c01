#include "app/HeadlessMain.h"

#include "app/HeadlessDriver.h"
#include "app/Tour.h"
#include "runtime/io/FileReader.h"

#include <iostream>
#include <sstream>
#include <system_error>

namespace brisalm::app {

namespace {

// The folder `shot` writes into, made when missing; empty, with `error` saying why, when it is
// not a folder or cannot be made.
std::filesystem::path shotsFolder(const HostOptions& options, std::string& error) {
    std::error_code ec;
    auto folder = options.shots ? *options.shots : std::filesystem::current_path(ec);
    if (!ec && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (!ec && !std::filesystem::is_directory(folder, ec)) {
            ec = std::make_error_code(std::errc::not_a_directory);
        }
    }
    if (ec) {
        error = "cannot use " + folder.string() + " for screenshots: " + ec.message();
        return {};
    }
    return folder;
}

// The tour's text: standard input as a stream, a file read whole within maxTourBytes.
std::unique_ptr<std::istream> openTour(const std::string& tour, std::string& error) {
    if (tour == "-") {
        return std::make_unique<std::istream>(std::cin.rdbuf());
    }
    auto read = io::readFile(tour, maxTourBytes);
    if (!read.ok()) {
        error = "cannot read tour " + tour + ": " + std::string(io::describe(read.failure()));
        return nullptr;
    }
    const auto& bytes = read.bytes();
    return std::make_unique<std::istringstream>(std::string(bytes.begin(), bytes.end()));
}

int fail(const std::string& why) {
    std::cerr << "brisalm: " << why << '\n';
    return 1;
}

// The exit code, unless standard output could not take what was written to it.
int finish(int code) {
    if (!std::cout.flush()) {
        std::cerr << "brisalm: cannot write standard output\n";
        return 1;
    }
    return code;
}

} // namespace

int runHeadless(const HostOptions& options) {
    std::string error;
    std::filesystem::path shots;
    std::unique_ptr<std::istream> tour;
    if (options.tour) {
        shots = shotsFolder(options, error);
        if (shots.empty() || !(tour = openTour(*options.tour, error))) {
            return fail(error);
        }
    }
    HeadlessDriver driver(sessionOptions(options));
    if (!driver.start()) {
        return fail(driver.error());
    }
    if (!tour) {
        std::cout << driver.dump() << '\n';
        return finish(0);
    }
    TourResult result = runTour(driver, *tour, std::cout, std::cerr, shots);
    std::cerr << "brisalm: tour of " << result.lines << " lines, " << result.problems << " problems\n";
    return finish(result.problems == 0 ? 0 : 1);
}

} // namespace brisalm::app
