// Writes the package's main file: the document as CBOR in main.anim and, when asked, the readable
// copy main.json beside it.
//
// The CBOR bytes are first read back with the runtime's own parser, exactly as the app will read
// them; a document that the parser refuses is not written at all, and the result names the
// parser's error (where in the document, and what is wrong).
#pragma once

#include "tool/Json.h"

#include <filesystem>
#include <string>

namespace brisalm::content {

enum class JsonCopy { No, Yes };

enum class WriteStatus {
    Written,
    Refused,  // the runtime's parser refuses the document; nothing was written
    IoFailed, // the folder or a file could not be written
};

struct WriteResult {
    WriteStatus status = WriteStatus::Written;
    std::string message; // empty when written
};

inline constexpr const char* mainFileName = "main.anim";
inline constexpr const char* readableFileName = "main.json";

WriteResult writeMainFile(const Json& document, const std::filesystem::path& folder, JsonCopy copy);

} // namespace brisalm::content
