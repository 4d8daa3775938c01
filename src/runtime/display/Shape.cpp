/*
 * Makes shapes owned by a shared_ptr, since the constructor is protected.
 */
#include "runtime/display/Shape.h"

namespace brisalm {

std::shared_ptr<Shape> Shape::create() {
    return std::shared_ptr<Shape>(new Shape());
}

} // namespace brisalm
