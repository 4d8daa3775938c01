// The app's classes, by the names that the animation files give their symbols.
#pragma once

#include "runtime/anim/ClassRegistry.h"
#include "video/VideoSettings.h"

#include <memory>

namespace brisalm::app {

// `video` is what the video items are made with.
std::shared_ptr<anim::ClassRegistry>
makeClassRegistry(const video::VideoSettings& video = video::buildVideoSettings());

} // namespace brisalm::app
