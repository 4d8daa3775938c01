// The stored video files: one file a media stem, written under the user's folder in the video
// folder and looked up at two fixed places, the first and then the second. A stored file holds
// the downloaded body byte for byte, with nothing of its own around it.
#pragma once

#include "runtime/io/FileStream.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace brisalm::video {

inline constexpr std::string_view videoFolder = "Movalde/Brisalm/Video/";
inline constexpr std::string_view firstLookupRoot = "/storage/emulated/0/";
inline constexpr std::string_view secondLookupRoot = "/storage/sdcard0/";

// "video_" + stem + the animation-file extension: the name on the content server too.
std::string videoFileName(std::string_view stem);

struct LookupFiles {
    std::string first;
    std::string second;
};
LookupFiles makeLookupFiles(std::string_view stem);

// The device path that a download of `stem` is written to.
std::string writeLocation(const io::DeviceFs& device, std::string_view stem);

// Writes a downloaded body as the stored video file of `stem`; nullopt when written.
std::optional<io::WriteFailure> writeDownloadedBody(std::shared_ptr<const io::DeviceFs> device,
                                                    std::string_view stem,
                                                    std::span<const std::uint8_t> body);
// Removes what killed writes of `stem` left behind; another process's write in progress stays.
void removeLeftoverWrites(std::shared_ptr<const io::DeviceFs> device, std::string_view stem);

} // namespace brisalm::video
