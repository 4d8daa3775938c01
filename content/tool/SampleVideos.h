// The demo content server's sample videos: one animation file per media stem ("001" to "100",
// "AboutUs"), each a short looping animation with a sound, and the table of their SHA-256
// digests in the form sha256sum prints, which the build compiles into the app.
#pragma once

#include "tool/PackageWriter.h"

#include <filesystem>

namespace brisalm::content {

// FOLDER/Tavenor/video_<stem>.anim for every stem, and FOLDER/digests.txt.
WriteResult writeSampleVideos(const std::filesystem::path& folder);

} // namespace brisalm::content
