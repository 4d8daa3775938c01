/*
 * Builds the names and paths of stored videos from a media stem, and writes or tidies the file at
 * the write path. Writing and clean-up both take their path from writeLocation, so they always
 * concern the same file.
 */
#include "video/StoredVideo.h"

namespace brisalm::video {

std::string videoFileName(std::string_view stem) {
    // The stem "abc" gives "video_abc.anim".
    return "video_" + std::string(stem) + ".anim";
}

LookupFiles makeLookupFiles(std::string_view stem) {
    const std::string name = std::string(videoFolder) + videoFileName(stem);
    return {std::string(firstLookupRoot) + name, std::string(secondLookupRoot) + name};
}

std::string writeLocation(const io::DeviceFs& device, std::string_view stem) {
    // The parts are joined without a separator, so the user folder has to end with its own.
    return device.userFolder() + std::string(videoFolder) + videoFileName(stem);
}

std::optional<io::WriteFailure> writeDownloadedBody(std::shared_ptr<const io::DeviceFs> device,
                                                    std::string_view stem,
                                                    std::span<const std::uint8_t> body) {
    // The path is worked out first, because moving `device` into the stream leaves the pointer
    // null.
    const std::string location = writeLocation(*device, stem);
    io::FileStream stream(std::move(device));
    return stream.writeWhole(location, body);
}

void removeLeftoverWrites(std::shared_ptr<const io::DeviceFs> device, std::string_view stem) {
    const std::string location = writeLocation(*device, stem);
    io::FileStream(std::move(device)).removeLeftovers(location);
}

} // namespace brisalm::video
