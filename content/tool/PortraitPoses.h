// The three poses of a portrait's scene, one per frame of the picture's scene clip: at rest; waving,
// with a wide smile and the sky thing risen; and laughing with closed eyes among sparkles. Each
// pose holds the eyes, brows, mouth and cheeks (drawn over the face, under the glasses), the
// waving arm, and the thing in the sky, so that each step of the scene changes the whole picture.
#pragma once

#include "tool/PortraitLook.h"
#include "tool/ShapeBuilder.h"

#include <array>

namespace brisalm::content {

inline constexpr int poseCount = 3;

std::array<ShapeBuilder, poseCount> drawPoses(const PortraitLook& look);

} // namespace brisalm::content
