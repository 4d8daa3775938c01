// The app's classes, by the names that the animation files give their symbols.
#pragma once

#include "runtime/anim/ClassRegistry.h"

#include <memory>

namespace brisalm::app {

std::shared_ptr<anim::ClassRegistry> makeClassRegistry();

} // namespace brisalm::app
