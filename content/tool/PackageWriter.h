// Writes the package's files: each document as CBOR, and for the main file, when asked, the
// readable copy main.json beside it.
//
// The CBOR bytes are first read back with the runtime's own parser, exactly as the app will read
// them; a document that the parser refuses is not written at all, and the result names the file
// and the parser's error (where in the document, and what is wrong).
#pragma once

#include "tool/Json.h"

#include <filesystem>
#include <string>

namespace brisalm::content {

enum class JsonCopy { No, Yes };

enum class WriteStatus {
    Written,
    Refused,  // the runtime's parser refuses the document; nothing was written
    Misfit,   // a character's name or text would not show whole in its box; nothing more was written
    IoFailed, // the folder or a file could not be written
};

struct WriteResult {
    WriteStatus status = WriteStatus::Written;
    std::string message; // empty when written
};

inline constexpr const char* mainFileName = "main.anim";
inline constexpr const char* readableFileName = "main.json";

// One document as CBOR at `file`; its folder is made when missing.
WriteResult writeAnimationFile(const Json& document, const std::filesystem::path& file);

// main.anim in `folder`, and main.json beside it when `copy` says so.
WriteResult writeMainFile(const Json& document, const std::filesystem::path& folder, JsonCopy copy);

} // namespace brisalm::content
