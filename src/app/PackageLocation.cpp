/*
 * Follows /proc/self/exe to the running binary, climbs two folders and takes the package there
 * only when main.anim exists; an unreadable link or missing file yields buildPackage.
 */
#include "app/PackageLocation.h"

namespace brisalm::app {

std::filesystem::path defaultPackageFolder(const std::filesystem::path& buildPackage) {
    std::error_code failed;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        auto installed = program.parent_path().parent_path() / "share" / "brisalm" / "package";
        if (std::filesystem::exists(installed / "main.anim", failed)) {
            return installed;
        }
    }
    return buildPackage;
}

} // namespace brisalm::app
