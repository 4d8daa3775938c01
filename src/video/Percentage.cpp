#include "video/Percentage.h"

#include <cmath>
#include <cstdio>

namespace brisalm::video {

namespace {

// Shown while the size of the download is unknown.
constexpr const char* unknownPercentage = "؟%";

} // namespace

std::string percentageText(double received, double announced) {
    const double value = received / announced * 100;
    if (!std::isfinite(value)) {
        return unknownPercentage;
    }
    // x - floor(x) is exact for x >= 0, so a half is recognised as one.
    double whole = std::floor(value);
    if (value - whole >= 0.5) {
        whole += 1;
    }
    char text[400];
    std::snprintf(text, sizeof text, "%.0f%%", whole);
    return text;
}

} // namespace brisalm::video
