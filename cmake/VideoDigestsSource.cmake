# Writes the source of the compiled-in digest table from a table in the form sha256sum prints
# (VideoDigestTable.cmake). The build runs it when the table is new, so a table that lacks a
# video or holds a bad line, the content tool's own included, fails the build here.
#   cmake -DTABLE=FILE -DOUTPUT=FILE -P VideoDigestsSource.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/VideoDigestTable.cmake)
brisalm_read_video_digests(${TABLE} stems digests)
set(entries "")
foreach(stem hex IN ZIP_LISTS stems digests)
  string(APPEND entries "    {\"${stem}\", \"${hex}\"},\n")
endforeach()
list(LENGTH stems count)
file(WRITE ${OUTPUT}.tmp "// Written by the build from ${TABLE}.
#include \"video/VideoDigests.h\"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace brisalm::video {

namespace {

struct Entry {
    const char* stem;
    const char* hex;
};

constexpr std::array<Entry, ${count}> entries{{
${entries}}};

} // namespace

std::optional<net::Digest> videoDigest(std::string_view stem) {
    static const std::map<std::string, net::Digest, std::less<>> table = [] {
        std::map<std::string, net::Digest, std::less<>> t;
        for (const auto& entry : entries) {
            t.emplace(entry.stem, *net::digestFromHex(entry.hex));
        }
        return t;
    }();
    auto found = table.find(stem);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace brisalm::video
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
