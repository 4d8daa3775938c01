#include "app/HeadlessMain.h"

#include "app/HeadlessDriver.h"
#include "app/Tour.h"

#include <fstream>
#include <iostream>

namespace brisalm::app {

int runHeadless(const HostOptions& options) {
    HeadlessDriver driver(sessionOptions(options));
    if (!driver.start()) {
        std::cerr << "brisalm: " << driver.error() << '\n';
        return 1;
    }
    if (!options.tour) {
        std::cout << driver.dump() << '\n';
        return 0;
    }
    auto shots = options.shots.value_or(std::filesystem::current_path());
    std::filesystem::create_directories(shots);
    TourResult result;
    if (*options.tour == "-") {
        result = runTour(driver, std::cin, std::cout, std::cerr, shots);
    } else {
        std::ifstream in(*options.tour);
        if (!in) {
            std::cerr << "brisalm: cannot read tour " << *options.tour << '\n';
            return 1;
        }
        result = runTour(driver, in, std::cout, std::cerr, shots);
    }
    std::cerr << "brisalm: tour of " << result.lines << " lines, " << result.problems << " problems\n";
    return 0;
}

} // namespace brisalm::app
