/*
 * Turns the host's command line into a HostOptions value and writes the text that explains it.
 * parseHostOptions walks the arguments once, from left to right, and stops at the first error or
 * help request, so its result holds either a full set of options or none. Apart from the package
 * folder, an option that was not given stays empty or false, and the code that uses the options
 * supplies the default. The help text takes its defaults from the same functions and constants
 * where it can, so the two agree.
 */
#include "app/HostOptions.h"

#include "runtime/io/DeviceFs.h"
#include "video/VideoSettings.h"

#include <charconv>
#include <cstdlib>

namespace brisalm::app {

std::string usage() {
    return "usage: brisalm [--headless] [--tour FILE|-] [--shots DIR] [--package DIR] [--main FILE]\n"
           "               [--device-root DIR] [--user-folder PATH] [--ca-file FILE] [--content-base URL]\n"
           "               [--probe-address URL] [--scale N] [--accelerated] [--help]\n";
}

std::string help(const std::filesystem::path& defaultPackage) {
    struct Line {
        std::string option, does, byDefault;
    };
    const video::VideoSettings video = video::buildVideoSettings();
    const Line lines[] = {
        {"--headless", "no window: print the state, or play a tour on a virtual clock", "a window"},
        {"--tour FILE|-", "with --headless, play the tour in FILE, or on standard input", "none"},
        {"--shots DIR", "the folder a tour's screenshots go to", "the current folder"},
        {"--package DIR", "the folder of the app's installed files", defaultPackage.string()},
        {"--main FILE", "the animation file run as the root", "the package's main.anim"},
        {"--device-root DIR", "the host folder that holds the device's storage",
         defaultDeviceRoot().string()},
        {"--user-folder PATH", "the device path of the user's folder, where videos go",
         std::string(io::defaultUserFolder)},
        {"--ca-file FILE", "a certificate authority to trust besides the system's", "none"},
        {"--content-base URL", "the content server's base address",
         "the build's, " + video.contentServerBase},
        {"--probe-address URL", "the address probed to tell whether there is a network",
         "the build's, " + video.probeAddress},
        {"--scale N", "the window's scale, 0.25 to 8, where it fits the screen",
         "the largest quarter step that fits"},
        {"--accelerated", "draw the window with an accelerated renderer", "SDL's software renderer"},
        {"--help, -h", "print this and exit", ""},
    };
    // Must be no less than the longest option text, now the 19 characters of "--probe-address
    // URL", which leaves two spaces before its description. With a longer one the unsigned
    // subtraction below would wrap around and the string constructor would throw.
    constexpr std::size_t optionColumn = 21;
    std::string text = usage() + "\n";
    for (const Line& line : lines) {
        text += "  " + line.option + std::string(optionColumn - line.option.size(), ' ') + line.does;
        text += line.byDefault.empty() ? "\n" : " (default: " + line.byDefault + ")\n";
    }
    return text;
}

// A relative or empty XDG_DATA_HOME is ignored. With HOME also unset or empty, the result is
// /tmp/.local/share/brisalm/device.
std::filesystem::path defaultDeviceRoot() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (data && *data == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share";
    }
    return base / "brisalm" / "device";
}

namespace {

std::optional<double> parseScale(const std::string& value) {
    double scale = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
    // The whole text must be a number, so "2x" is refused because `end` stops at the x. The range
    // tests are negated so that "nan", which from_chars accepts, fails them too.
    if (ec != std::errc() || end != value.data() + value.size() || !(scale >= minimumScale) ||
        !(scale <= maximumScale)) {
        return std::nullopt;
    }
    return scale;
}

} // namespace

// When an option is repeated, the last value wins.
ParsedOptions parseHostOptions(int argc, const char* const argv[], std::filesystem::path defaultPackage) {
    HostOptions o;
    o.packageFolder = std::move(defaultPackage);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            return {std::nullopt, "", true};
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--accelerated") {
            o.accelerated = true;
            continue;
        }
        // Every option that stands alone has been handled above, so whatever is left needs a
        // value. An unknown option in last place ends here too, hence the wording of the message.
        if (i + 1 >= argc) {
            return {std::nullopt, "missing value or unknown option: " + arg};
        }
        // The next argument is taken as it is, even if it looks like an option: "--tour
        // --headless" names a tour called "--headless".
        std::string value = argv[++i];
        if (arg == "--tour") {
            o.tour = value;
        } else if (arg == "--shots") {
            o.shots = value;
        } else if (arg == "--package") {
            o.packageFolder = value;
        } else if (arg == "--main") {
            o.mainFile = value;
        } else if (arg == "--device-root") {
            o.deviceRoot = value;
        } else if (arg == "--user-folder") {
            // The test for empty comes first because front() on an empty string is undefined.
            if (value.empty() || value.front() != '/') {
                return {std::nullopt, "--user-folder takes a device path, such as /storage/sdcard0/"};
            }
            o.userFolder = value;
        } else if (arg == "--ca-file") {
            o.caFile = value;
        } else if (arg == "--content-base") {
            o.contentBase = value;
        } else if (arg == "--probe-address") {
            o.probeAddress = value;
        } else if (arg == "--scale") {
            o.scale = parseScale(value);
            if (!o.scale) {
                return {std::nullopt, "--scale takes a number from 0.25 to 8"};
            }
        } else {
            return {std::nullopt, "unknown option: " + arg};
        }
    }
    return {o, ""};
}

} // namespace brisalm::app
