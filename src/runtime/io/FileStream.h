// FileStream: a stream on one file of the device, opened for one whole read or one whole write
// and closed again before the call returns.
//
// A read opens without blocking and takes only a regular file (links followed) of at most the
// device's `maxFileBytes`; a FIFO, a device or a folder fails at once, as an unreadable file does.
// A write creates each missing folder on the path, then writes a temporary file beside the target
// and renames it over the target: a reader sees either the old file whole or the new one whole,
// and a write that fails (storage full, a folder that cannot be made or written) leaves the old
// file as it was. The writer holds a lock (flock) on its temporary file until the rename is done,
// so a temporary file that nobody holds is a leftover of a write that was killed; each write, and
// `removeLeftovers`, removes those of its target, while another process's write in progress keeps
// its own. Failures are values, never exceptions.
#pragma once

#include "runtime/io/DeviceFs.h"

#include <memory>
#include <optional>
#include <span>

namespace brisalm::io {

enum class WriteFailure { Refused, TooLarge, NoFolder, Unwritable };

// A short phrase for messages: "refused", "too large", "no folder", "cannot be written".
std::string_view describe(WriteFailure failure);

class FileStream {
public:
    explicit FileStream(std::shared_ptr<const DeviceFs> device) : m_device(std::move(device)) {}

    // Reads the whole file at `devicePath`.
    ReadResult readWhole(std::string_view devicePath) const;
    // Replaces the file at `devicePath` with `bytes`; nullopt when written.
    std::optional<WriteFailure> writeWhole(std::string_view devicePath,
                                           std::span<const std::uint8_t> bytes) const;
    // Removes the temporary files that killed writes of `devicePath` left behind.
    void removeLeftovers(std::string_view devicePath) const;

private:
    static void removeLeftoversIn(const std::filesystem::path& folder, const std::filesystem::path& target);

    std::shared_ptr<const DeviceFs> m_device;
};

} // namespace brisalm::io
