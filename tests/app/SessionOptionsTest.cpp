/*
 * Checks how command-line arguments and the environment become the options of a session. The first
 * two tests send argument lists through fromArguments, which parses and converts them, and compare
 * single fields; the last looks at the build's own video settings. The storage test changes
 * XDG_DATA_HOME and HOME for the whole process, so its steps depend on their order.
 */
#include "app/HostSession.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace brisalm::app {
namespace {

// The program name goes in front because the parser takes its arguments as main does, with the
// name at index 0.
SessionOptions fromArguments(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "brisalm");
    auto parsed = parseHostOptions(static_cast<int>(arguments.size()), arguments.data(), "/package");
    EXPECT_TRUE(parsed.options) << parsed.error;
    return sessionOptions(*parsed.options);
}

TEST(SessionOptionsTest, NetworkOptionsOverrideTheBuildSettingsForOneRun) {
    const auto built = video::buildVideoSettings();
    // With no arguments the build's values must come through unchanged.
    auto plain = fromArguments({});
    EXPECT_EQ(plain.video.contentServerBase, built.contentServerBase);
    EXPECT_EQ(plain.video.probeAddress, built.probeAddress);
    EXPECT_FALSE(plain.http.caFile);

    auto overridden = fromArguments({"--content-base", "https://127.0.0.1:1234", "--probe-address",
                                     "http://127.0.0.1:4321/", "--ca-file", "/tmp/ca.pem"});
    EXPECT_EQ(overridden.video.contentServerBase, "https://127.0.0.1:1234");
    EXPECT_EQ(overridden.video.probeAddress, "http://127.0.0.1:4321/");
    EXPECT_EQ(overridden.http.caFile, std::filesystem::path("/tmp/ca.pem"));
    EXPECT_EQ(overridden.packageFolder, std::filesystem::path("/package"));
}

TEST(SessionOptionsTest, StorageLiesUnderTheDeviceRootWithTheUsersFolderAsAsked) {
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    // With XDG_DATA_HOME set, "brisalm/device" is added to it; once it is unset, the root falls
    // back to ".local/share" under HOME.
    auto plain = fromArguments({});
    EXPECT_EQ(plain.deviceRoot, std::filesystem::path("/xdg/brisalm/device"));
    EXPECT_EQ(plain.userFolder, "/storage/emulated/0/");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/reader", 1);
    EXPECT_EQ(fromArguments({}).deviceRoot,
              std::filesystem::path("/home/reader/.local/share/brisalm/device"));

    // A root given by option is taken as it stands, with nothing added.
    auto asked = fromArguments({"--device-root", "/tmp/device", "--user-folder", "/storage/sdcard0/"});
    EXPECT_EQ(asked.deviceRoot, std::filesystem::path("/tmp/device"));
    EXPECT_EQ(asked.userFolder, "/storage/sdcard0/");

    // Without its leading slash the folder is a relative path, and the parse must yield no
    // options.
    const char* relative[] = {"brisalm", "--user-folder", "storage/sdcard0"};
    EXPECT_FALSE(parseHostOptions(3, relative, "/package").options) << "a user folder is a device path";
}

TEST(SessionOptionsTest, TheBuildPointsAtTheDemoServerOnLoopback) {
    const auto built = video::buildVideoSettings();
    EXPECT_TRUE(built.contentServerBase.starts_with("https://127.0.0.1:"));
    EXPECT_NE(built.contentServerBase.back(), '/');
    EXPECT_TRUE(built.probeAddress.starts_with("http://127.0.0.1:"));
}

} // namespace
} // namespace brisalm::app
