// DeviceFs: the device's file system, mapped under a folder of the host (the device root), so
// that device paths such as "/storage/emulated/0/..." work on a desktop.
//
// Device paths are absolute and use '/'. A path is refused when it would leave the device root:
// a ".." segment, or a symbolic link anywhere on it that leads outside the root. A refused path
// behaves as a location that cannot be reached: it does not exist, cannot be read and cannot be
// written. A DeviceFs made with no root has no storage at all; a root that does not exist yet
// holds nothing until the first write makes it.
//
// The user's folder (where the app writes its own files) is a device path, "/storage/emulated/0/"
// unless the host says otherwise; the app's private storage is a folder of its own. Every file
// read or written through the device is bounded by `maxFileBytes`. The DeviceFs holds no open
// file and caches nothing: each call asks the host's file system anew.
#pragma once

#include "runtime/io/FileReader.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brisalm::io {

inline constexpr std::string_view defaultUserFolder = "/storage/emulated/0/";
inline constexpr std::string_view privateStorageFolder = "/data/data/brisalm/files/";

class DeviceFs {
public:
    // No storage: nothing exists, every read and write fails.
    DeviceFs() = default;
    // `userFolder` is a device path; a missing closing '/' is added.
    DeviceFs(std::filesystem::path root, std::string userFolder, std::size_t maxFileBytes);

    bool hasStorage() const { return !m_root.empty(); }
    const std::filesystem::path& root() const { return m_root; }
    const std::string& userFolder() const { return m_userFolder; }
    std::size_t maxFileBytes() const { return m_maxFileBytes; }

    // The host path of a device path, or nullopt when the path is refused.
    std::optional<std::filesystem::path> hostPath(std::string_view devicePath) const;
    // Whether anything is present at the path (links followed). Never fails: a missing file or
    // folder, a refused path or an error all answer no.
    bool exists(std::string_view devicePath) const;
    // Whether the host path lies inside the device root once the links of both are resolved.
    bool contains(const std::filesystem::path& hostPath) const;

private:
    std::filesystem::path m_root; // absolute; made by the first write that needs it
    std::string m_userFolder{defaultUserFolder};
    std::size_t m_maxFileBytes = 0;
};

} // namespace brisalm::io
