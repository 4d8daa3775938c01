// brisalm: the app in a desktop window, or headless for tours and screenshots.
#include "app/HeadlessMain.h"
#include "app/HostOptions.h"
#include "app/PackageLocation.h"
#include "app/WindowHost.h"

#include <iostream>

int main(int argc, char** argv) {
    using namespace brisalm::app;
    const auto defaultPackage = defaultPackageFolder(BRISALM_PACKAGE_DIR);
    auto parsed = parseHostOptions(argc, argv, defaultPackage);
    if (parsed.help) {
        std::cout << help(defaultPackage);
        // Flushing first makes a failed write show in the stream state, so help that could not be
        // written exits with 1.
        return std::cout.flush() ? 0 : 1;
    }
    if (!parsed.options) {
        std::cerr << "brisalm: " << parsed.error << '\n' << usage();
        // Distinct from the 0, 1 and 3 that runWindow returns.
        return 2;
    }
    const HostOptions& options = *parsed.options;
    // A 3 from runWindow (no display) becomes the exit code as it is; nothing here retries
    // headless.
    return options.headless ? runHeadless(options) : runWindow(options);
}
