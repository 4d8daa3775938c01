// readFile: the one way the runtime and its hosts read a whole file.
//
// The file is opened without blocking and checked on its descriptor before a byte is read: only a
// regular file (symbolic links followed) is read, so a directory, a FIFO or a device answers at
// once with an error instead of hanging the main loop or reading for ever. A file larger than the
// caller's bound is refused before it is read, and the bound holds while reading too, for a file
// that grows meanwhile. Failures are values, never exceptions.
#pragma once

#include "runtime/io/Bytes.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <variant>

namespace brisalm::io {

enum class ReadFailure { NotFound, NotRegularFile, TooLarge, Unreadable };

// A short phrase for messages: "not found", "not a regular file", ...
std::string_view describe(ReadFailure failure);

class ReadResult {
public:
    ReadResult(Bytes bytes) : m_value(std::move(bytes)) {}
    ReadResult(ReadFailure failure) : m_value(failure) {}

    bool ok() const { return std::holds_alternative<Bytes>(m_value); }
    // Only when ok().
    const Bytes& bytes() const& { return std::get<Bytes>(m_value); }
    Bytes bytes() && { return std::move(std::get<Bytes>(m_value)); }
    // Only when !ok().
    ReadFailure failure() const { return std::get<ReadFailure>(m_value); }

private:
    std::variant<Bytes, ReadFailure> m_value;
};

// Reads the whole regular file at `path`, of at most `maxBytes` bytes.
ReadResult readFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace brisalm::io
