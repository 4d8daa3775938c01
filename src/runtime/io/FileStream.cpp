/*
 * Maps device paths to host files and moves whole files between disk and memory. Both calls first
 * ask the device for the host path. A read then goes straight to `readFile` with the device's size
 * limit, while a write passes its checks before it touches the disk, makes the folder and ends in
 * `replaceFile`.
 */
#include "runtime/io/FileStream.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisalm::io {

namespace fs = std::filesystem;

namespace {

// One `write` may take fewer bytes than asked: if the first of 10 bytes' writes takes 6, the next
// starts at offset 6 and asks for 4.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                // Interrupted by a signal before any byte was written, so the same piece is tried
                // again.
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Writes `bytes` to a new temporary file in `folder` and renames it to `target`.
bool replaceFile(const fs::path& folder, const fs::path& target, std::span<const std::uint8_t> bytes) {
    // The temporary file shares the target's folder because a rename cannot cross filesystems. For
    // "a.txt" the template is ".a.txt.XXXXXX".
    std::string name = std::string(".").append(target.filename().string()).append(".XXXXXX");
    std::string temporary = (folder / name).string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // mkostemp makes the file private; a stored file gets the usual mode.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 the mode becomes 0644. The data is synced before the rename, so the
    // target's name does not come to stand for bytes still unsaved.
    bool written = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // `close` stands first so that it runs even after a failed write.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

ReadResult FileStream::readWhole(std::string_view devicePath) const {
    auto host = m_device->hostPath(devicePath);
    if (!host) {
        return ReadFailure::NotFound;
    }
    return readFile(*host, m_device->maxFileBytes());
}

std::optional<WriteFailure> FileStream::writeWhole(std::string_view devicePath,
                                                   std::span<const std::uint8_t> bytes) const {
    auto host = m_device->hostPath(devicePath);
    if (!host || host->filename().empty()) {
        return WriteFailure::Refused;
    }
    if (bytes.size() > m_device->maxFileBytes()) {
        return WriteFailure::TooLarge;
    }
    fs::path folder = host->parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    // A folder made or found through a link must still lie inside the device.
    if (error || !fs::is_directory(folder, error) || !m_device->contains(folder)) {
        return WriteFailure::NoFolder;
    }
    if (!replaceFile(folder, *host, bytes)) {
        return WriteFailure::Unwritable;
    }
    return std::nullopt;
}

} // namespace brisalm::io
