// SignClip: a character's sign animation in the root's sign popup `characterSign`, with its end
// frame F as its one parameter. On reaching frame F it sends the popup back to frame 1, its rest
// state, which drops the clip; so the popup closes by itself once the sign has played. A sign
// clip without an end frame is plain artwork with no class: it loops until a sign button moves
// the popup.
#pragma once

#include "shell/EndOfPlayClip.h"

namespace brisalm::index {

class SignClip : public shell::EndOfPlayClip {
public:
    static std::shared_ptr<SignClip> create(int endFrame);

protected:
    explicit SignClip(int endFrame);
};

} // namespace brisalm::index
