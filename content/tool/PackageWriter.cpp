/*
 * Encodes a document once, lets the parser judge those bytes and writes the same bytes, so what
 * was checked is what lands on disk. The folder is touched only after the parser has accepted, and
 * the readable copy is made only after the main file is written.
 */
#include "tool/PackageWriter.h"

#include "runtime/anim/Parser.h"
#include "tool/ReadableJson.h"

#include <cstdint>
#include <fstream>
#include <span>
#include <vector>

namespace brisalm::content {

namespace {

template <class Bytes> bool writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // size() is taken as a byte count, so the elements must be one byte each.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, and a failed flush shows in the stream's state only afterwards;
    // a test before the close could report a full disk as success.
    out.close();
    return static_cast<bool>(out);
}

WriteResult ioFailure(const std::filesystem::path& path, const std::string& why) {
    return {WriteStatus::IoFailed, "cannot write " + path.string() + ": " + why};
}

} // namespace

WriteResult writeAnimationFile(const Json& document, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> cbor = Json::to_cbor(document);
    anim::ParseResult parsed = anim::parseAnimation(std::span<const std::uint8_t>(cbor));
    if (!parsed.ok()) {
        const anim::ParseError& error = parsed.error();
        const std::string where = error.where.empty() ? "the whole document" : error.where;
        return {WriteStatus::Refused, "the runtime's parser refuses " + file.filename().string() + " at " +
                                          where + ": " + error.message};
    }

    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    // A folder that already exists sets no error.
    if (made) {
        return ioFailure(file.parent_path(), made.message());
    }
    if (!writeFile(file, cbor)) {
        return ioFailure(file, "write failed");
    }
    return {};
}

WriteResult writeMainFile(const Json& document, const std::filesystem::path& folder, JsonCopy copy) {
    WriteResult result = writeAnimationFile(document, folder / mainFileName);
    if (result.status != WriteStatus::Written || copy == JsonCopy::No) {
        return result;
    }
    const auto readablePath = folder / readableFileName;
    // A failure here leaves main.anim already written.
    if (!writeFile(readablePath, readableJson(document))) {
        return ioFailure(readablePath, "write failed");
    }
    return {};
}

} // namespace brisalm::content
