/*
 * Draws into a temporary Renderer sized from the stage settings and `scale`, and returns what
 * writePng reports.
 */
#include "app/Screenshot.h"

#include "runtime/render/Renderer.h"

namespace brisalm::app {

bool writeScreenshot(Stage& stage, const std::filesystem::path& file, double scale) {
    Renderer renderer(stage.settings().width, stage.settings().height, scale);
    renderer.render(stage);
    return renderer.writePng(file);
}

} // namespace brisalm::app
