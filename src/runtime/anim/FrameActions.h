// The declarative frame actions of animation files, as code a timeline runs. Parent moves act on
// the clip's parent when that is a clip, and do nothing otherwise.
#pragma once

#include "runtime/anim/Document.h"
#include "runtime/display/Timeline.h"

namespace brisalm::anim {

TimelineAction makeFrameAction(const Action& action);

} // namespace brisalm::anim
