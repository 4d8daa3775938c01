#include "runtime/io/FileStream.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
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

// The temporary files of a target are ".<name>.XXXXXX" beside it.
std::string temporaryPrefix(const fs::path& target) {
    return std::string(".").append(target.filename().string()).append(".");
}
constexpr std::size_t temporarySuffixLength = 6;

// Whether `fd` is still the file at `path`: a cleaner may have removed it before it was locked.
bool stillLinked(int fd, const std::string& path) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// A new temporary file beside the target, locked by this writer until it is closed: the lock is
// what tells a cleaner that the file is in use. -1 when none can be made.
int lockedTemporary(const fs::path& folder, const fs::path& target, std::string& path) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        path = (folder / (temporaryPrefix(target) + std::string(temporarySuffixLength, 'X'))).string();
        int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) {
            return -1;
        }
        if (::flock(fd, LOCK_EX) == 0 && stillLinked(fd, path)) {
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes `bytes` to a new temporary file in `folder` and renames it to `target`, still locked, so
// that a cleaner never sees a finished write as a leftover.
bool replaceFile(const fs::path& folder, const fs::path& target, std::span<const std::uint8_t> bytes) {
    std::string temporary;
    int fd = lockedTemporary(folder, target, temporary);
    if (fd < 0) {
        return false;
    }
    // mkostemp makes the file private; a stored file gets the usual mode.
    mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0 &&
                   ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        ::unlink(temporary.c_str());
    }
    ::close(fd); // after the fsync above, closing cannot lose what was written
    if (written) {
        syncFolder(folder);
    }
    return written;
}

bool isTemporaryOf(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + temporarySuffixLength && name.starts_with(prefix);
}

// Removes the temporary file at `path` unless a writer holds its lock.
void removeIfUnheld(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        stillLinked(fd, path)) {
        ::unlink(path.c_str());
    }
    ::close(fd);
}

} // namespace

std::string_view describe(WriteFailure failure) {
    switch (failure) {
    case WriteFailure::Refused:
        return "refused";
    case WriteFailure::TooLarge:
        return "too large";
    case WriteFailure::NoFolder:
        return "no folder";
    case WriteFailure::Unwritable:
        break;
    }
    return "cannot be written";
}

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
    removeLeftoversIn(folder, *host);
    if (!replaceFile(folder, *host, bytes)) {
        return WriteFailure::Unwritable;
    }
    return std::nullopt;
}

void FileStream::removeLeftovers(std::string_view devicePath) const {
    auto host = m_device->hostPath(devicePath);
    if (host && !host->filename().empty() && m_device->contains(host->parent_path())) {
        removeLeftoversIn(host->parent_path(), *host);
    }
}

void FileStream::removeLeftoversIn(const fs::path& folder, const fs::path& target) {
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (isTemporaryOf(entry.path().filename().string(), prefix)) {
            removeIfUnheld(entry.path().string());
        }
    }
}

} // namespace brisalm::io
