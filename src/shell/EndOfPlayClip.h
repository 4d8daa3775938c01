// EndOfPlayClip: an animation clip whose one piece of code, at its frame F, moves its parent and
// leaves the parent stopped there: back to frame 1, one frame on, or to a label. It has no stop
// of its own, so it plays on (and wraps) unless the move drops it; the move runs each time the
// clip enters frame F.
#pragma once

#include "runtime/display/Clip.h"

#include <string>

namespace brisalm::shell {

enum class EndMove { ToFirstFrame, ToNextFrame, ToLabel };

class EndOfPlayClip : public Clip {
public:
    static std::shared_ptr<EndOfPlayClip> create(int endFrame, EndMove move, std::string label = {});
    int endFrame() const { return m_endFrame; }

protected:
    EndOfPlayClip(int endFrame, EndMove move, std::string label);

private:
    void atEnd();

    int m_endFrame;
    EndMove m_move;
    std::string m_label;
};

} // namespace brisalm::shell
