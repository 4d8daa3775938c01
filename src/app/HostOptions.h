// The hosts' command-line options. The app itself reads none of them: they only say where the
// host finds its files and how it shows the stage.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace brisalm::app {

struct HostOptions {
    bool headless = false;
    std::optional<std::string> tour;            // a file, or "-" for standard input
    std::optional<std::filesystem::path> shots; // where `shot FILE` writes
    std::filesystem::path packageFolder;        // default: the build's package folder
    std::optional<std::filesystem::path> mainFile;
    std::optional<std::filesystem::path> deviceRoot;
    std::optional<std::filesystem::path> caFile;
    std::optional<double> scale; // default: fit the screen
};

// The window's scale, when given: from a quarter of the stage's size to eight times it.
constexpr double minimumScale = 0.25;
constexpr double maximumScale = 8;

struct ParsedOptions {
    std::optional<HostOptions> options; // empty on a usage error, or when help was asked for
    std::string error;
    bool help = false; // --help or -h: print the usage and do nothing else
};

ParsedOptions parseHostOptions(int argc, const char* const argv[], std::filesystem::path defaultPackage);
std::string usage();

} // namespace brisalm::app
