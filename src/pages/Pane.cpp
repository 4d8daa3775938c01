/*
 * Builds a pane's file path from its number and starts the load when frame 1 runs, not at
 * construction.
 */
#include "pages/Pane.h"

#include <cstdio>

namespace brisalm::pages {

std::string mediaStem(int n) {
    char stem[8];
    // Pads to at least three digits: 7 gives "007" and 100 stays "100".
    std::snprintf(stem, sizeof stem, "%03d", n);
    return stem;
}

Pane::Pane(int n, std::string directory, std::string prefix)
    : m_n(n), m_directory(std::move(directory)), m_prefix(std::move(prefix)) {
    addFrameScript(1, [this] { startLoading(); });
}

void Pane::startLoading() {
    m_loader = Loader::create();
    // Character 7's picture becomes "images/image_007.anim".
    m_request = m_directory + "/" + m_prefix + mediaStem(m_n) + ".anim";
    m_loader->load(m_request);
    add(m_loader);
}

std::shared_ptr<ImagePane> ImagePane::create(int n) {
    return std::shared_ptr<ImagePane>(new ImagePane(n));
}

std::shared_ptr<TextPane> TextPane::create(int n) {
    return std::shared_ptr<TextPane>(new TextPane(n));
}

} // namespace brisalm::pages
