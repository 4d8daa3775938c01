/*
 * Builds clips that leave the end-of-play handling to EndOfPlayClip, set to move to the first
 * frame.
 */
#include "index/SignClip.h"

namespace brisalm::index {

std::shared_ptr<SignClip> SignClip::create(int endFrame) {
    return std::shared_ptr<SignClip>(new SignClip(endFrame));
}

SignClip::SignClip(int endFrame) : EndOfPlayClip(endFrame, shell::EndMove::ToFirstFrame, {}) {}

} // namespace brisalm::index
