// The percentage text of a download: bytes received of bytes announced, as a whole number
// followed by "%". The quotient is taken first and then multiplied by 100, both in double, and
// the result rounded to the nearest whole number, halves upwards; it is not limited to 100.
// With no length announced (0) there is no number to show, and the text never reads "100%".
#pragma once

#include <string>

namespace brisalm::video {

std::string percentageText(double received, double announced);

} // namespace brisalm::video
