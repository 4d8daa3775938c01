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
    std::optional<std::filesystem::path> deviceRoot; // default: defaultDeviceRoot()
    std::optional<std::string> userFolder;           // a device path; default "/storage/emulated/0/"
    std::optional<std::filesystem::path> caFile;
    std::optional<std::string> contentBase;  // overrides the build's content server base
    std::optional<std::string> probeAddress; // overrides the build's probe address
    std::optional<double> scale;             // default: fit the screen
    bool accelerated = false;                // an accelerated SDL renderer instead of the software one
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
// The synopsis alone, as a usage error shows it.
std::string usage();
// The synopsis and a line for each option: what it does and its default, with `defaultPackage`
// the package folder the program found.
std::string help(const std::filesystem::path& defaultPackage);
// The host folder under which the device's storage lies when no option names one:
// $XDG_DATA_HOME/brisalm/device, or ~/.local/share/brisalm/device.
std::filesystem::path defaultDeviceRoot();

} // namespace brisalm::app
