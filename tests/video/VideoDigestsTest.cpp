/*
 * Checks the app's table of video digests against the files the demo server serves, for the stem
 * AboutUs and the stems 001 to 100. Stems must match exactly: near misses have no digest.
 */
#include "video/VideoDigests.h"

#include "runtime/io/FileReader.h"

#include <gtest/gtest.h>

namespace brisalm::video {
namespace {

TEST(VideoDigestsTest, EveryStemHasTheDigestOfTheVideoTheDemoServerServes) {
    std::vector<std::string> stems{"AboutUs"};
    for (int n = 1; n <= 100; ++n) {
        std::string number = std::to_string(n);
        // Pads to three digits: 7 becomes "007", and 100 gets no zeros.
        stems.push_back(std::string(3 - number.size(), '0') + number);
    }
    for (const auto& stem : stems) {
        SCOPED_TRACE(stem);
        auto served = io::readFile(BRISALM_DEMO_SERVER_DIR "/Tavenor/video_" + stem + ".anim", 64 << 20);
        ASSERT_TRUE(served.ok());
        EXPECT_EQ(videoDigest(stem), net::sha256(served.bytes()));
    }
}

TEST(VideoDigestsTest, OtherStemsHaveNone) {
    // Numbers just outside the range, unpadded numbers, wrong case, a trailing space and an added
    // extension.
    for (const char* stem : {"", "0", "000", "101", "1", "aboutus", "AboutUs ", "001.anim"}) {
        EXPECT_FALSE(videoDigest(stem)) << stem;
    }
}

} // namespace
} // namespace brisalm::video
