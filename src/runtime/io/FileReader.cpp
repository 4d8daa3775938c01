/*
 * Reads a whole file into memory under a size limit. readFile opens the path, checks type and size
 * on the open descriptor, and passes the size to readAll as a first guess. readAll trusts only end
 * of file, so a file that shrinks or grows meanwhile is still handled. Every failure comes back as
 * a ReadFailure.
 */
#include "runtime/io/FileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisalm::io {

namespace {

// Closes the descriptor on every path out of readFile.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

ReadFailure openFailure(int error) {
    // ENOTDIR means a parent in the path is not a folder, so nothing can exist there.
    return error == ENOENT || error == ENOTDIR ? ReadFailure::NotFound : ReadFailure::Unreadable;
}

// Reads until end of file, never holding more than maxBytes + 1 bytes.
ReadResult readAll(int fd, std::size_t expected, std::size_t maxBytes) {
    Bytes bytes;
    // The spare byte lets a file of the expected size reach end of file without growing the
    // buffer, and gives an empty file a buffer that can double.
    reserveBytes(bytes, expected + 1);
    bytes.resize(expected + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxBytes) {
                return ReadFailure::TooLarge;
            }
            // Doubles up to one byte past the limit; filling that byte proves the file too large.
            // With maxBytes 10 and expected 4, the sizes run 5, 10, 11.
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            // A signal interrupted the read before any data arrived, so it is tried again.
            if (errno == EINTR) {
                continue;
            }
            return ReadFailure::Unreadable;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes) {
        return ReadFailure::TooLarge;
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace

std::string_view describe(ReadFailure failure) {
    switch (failure) {
    case ReadFailure::NotFound:
        return "not found";
    case ReadFailure::NotRegularFile:
        return "not a regular file";
    case ReadFailure::TooLarge:
        return "too large";
    case ReadFailure::Unreadable:
        break;
    }
    return "unreadable";
}

ReadResult readFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        return openFailure(errno);
    }
    struct stat info {};
    // Asking the descriptor, not the path, ensures the file checked is the one read, even if the
    // path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) {
        return ReadFailure::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        return ReadFailure::NotRegularFile;
    }
    auto size = static_cast<std::size_t>(info.st_size);
    if (size > maxBytes) {
        return ReadFailure::TooLarge;
    }
    return readAll(fd.get(), size, maxBytes);
}

} // namespace brisalm::io
