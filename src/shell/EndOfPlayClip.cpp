/*
 * Hands control back to the clip's holder: the constructor puts one script on the chosen frame,
 * and that script finds the parent and makes the stored move on it.
 */
#include "shell/EndOfPlayClip.h"

namespace brisalm::shell {

std::shared_ptr<EndOfPlayClip> EndOfPlayClip::create(int endFrame, EndMove move, std::string label) {
    return std::shared_ptr<EndOfPlayClip>(new EndOfPlayClip(endFrame, move, std::move(label)));
}

EndOfPlayClip::EndOfPlayClip(int endFrame, EndMove move, std::string label)
    : m_endFrame(endFrame), m_move(move), m_label(std::move(label)) {
    addFrameScript(endFrame, [this] { atEnd(); });
}

void EndOfPlayClip::atEnd() {
    auto parent = std::dynamic_pointer_cast<Clip>(this->parent());
    // With no parent, or a parent that is not a Clip, the frame passes without effect.
    if (!parent) {
        return;
    }
    switch (m_move) {
    case EndMove::ToFirstFrame:
        parent->gotoAndStop(1);
        break;
    case EndMove::ToNextFrame:
        parent->nextFrame();
        break;
    case EndMove::ToLabel:
        parent->gotoAndStop(m_label);
        break;
    }
}

} // namespace brisalm::shell
