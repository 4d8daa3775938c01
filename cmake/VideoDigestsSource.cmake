# Writes the source of the compiled-in digest table from a table in the form sha256sum prints:
# one line "<64 hex digits>  video_<stem>.anim" per video.
#   cmake -DTABLE=FILE -DOUTPUT=FILE -P VideoDigestsSource.cmake
file(STRINGS ${TABLE} lines)
set(entries "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([0-9a-fA-F]+) [ *]video_([A-Za-z0-9]+)\\.anim$")
    string(LENGTH "${CMAKE_MATCH_1}" length)
    if(NOT length EQUAL 64)
      message(FATAL_ERROR "${TABLE}: not a SHA-256 digest: ${line}")
    endif()
    string(TOLOWER "${CMAKE_MATCH_1}" hex)
    string(APPEND entries "    {\"${CMAKE_MATCH_2}\", \"${hex}\"},\n")
    math(EXPR count "${count} + 1")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "${TABLE}: not a digest line: ${line}")
  endif()
endforeach()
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
