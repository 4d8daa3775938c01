#include "runtime/io/DeviceFs.h"

#include <algorithm>
#include <sys/stat.h>

namespace brisalm::io {

namespace fs = std::filesystem;

namespace {

// Whether `inner` is `outer` or lies below it; both canonical.
bool within(const fs::path& outer, const fs::path& inner) {
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return o == outer.end();
}

// The device path's segments as a relative host path; nullopt for a relative path or "..".
std::optional<fs::path> relativeOf(std::string_view devicePath) {
    if (devicePath.empty() || devicePath.front() != '/') {
        return std::nullopt;
    }
    fs::path relative;
    std::size_t at = 0;
    while (at < devicePath.size()) {
        std::size_t end = devicePath.find('/', at);
        if (end == std::string_view::npos) {
            end = devicePath.size();
        }
        std::string_view segment = devicePath.substr(at, end - at);
        if (segment == "..") {
            return std::nullopt;
        }
        if (!segment.empty() && segment != ".") {
            relative /= fs::path(std::string(segment));
        }
        at = end + 1;
    }
    return relative;
}

} // namespace

DeviceFs::DeviceFs(fs::path root, std::string userFolder, std::size_t maxFileBytes)
    : m_userFolder(std::move(userFolder)), m_maxFileBytes(maxFileBytes) {
    if (m_userFolder.empty() || m_userFolder.back() != '/') {
        m_userFolder += '/';
    }
    std::error_code error;
    m_root = fs::absolute(root, error);
    if (error) {
        m_root.clear();
    }
}

bool DeviceFs::contains(const fs::path& hostPath) const {
    // Both resolved now: the root may come into being, or move behind a link, while the app runs.
    std::error_code rootError, pathError;
    auto root = fs::weakly_canonical(m_root, rootError);
    auto resolved = fs::weakly_canonical(hostPath, pathError);
    return hasStorage() && !rootError && !pathError && within(root, resolved);
}

std::optional<fs::path> DeviceFs::hostPath(std::string_view devicePath) const {
    auto relative = relativeOf(devicePath);
    if (!relative || !hasStorage()) {
        return std::nullopt;
    }
    fs::path host = m_root / *relative;
    if (!contains(host)) {
        return std::nullopt;
    }
    return host;
}

bool DeviceFs::exists(std::string_view devicePath) const {
    auto host = hostPath(devicePath);
    struct stat info {};
    return host && ::stat(host->c_str(), &info) == 0;
}

} // namespace brisalm::io
