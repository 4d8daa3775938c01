// Renders the stage once and writes it as PNG.
#pragma once

#include "runtime/stage/Stage.h"

#include <filesystem>

namespace brisalm::app {

bool writeScreenshot(Stage& stage, const std::filesystem::path& file, double scale);

} // namespace brisalm::app
