// Where the brisalm program finds its package when no --package names one: beside an installed
// program, in ../share/brisalm/package; otherwise the build's own package folder.
#pragma once

#include <filesystem>

namespace brisalm::app {

std::filesystem::path defaultPackageFolder(const std::filesystem::path& buildPackage);

} // namespace brisalm::app
