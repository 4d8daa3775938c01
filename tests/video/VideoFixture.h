// The packaged app on the headless driver with a device root of its own, for the video items.
// The network is whatever the test names: by default a probe address where nothing listens (the
// network is down) and no content server.
#pragma once

#include "app/HeadlessDriver.h"
#include "video/VideoItem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace brisalm::video::test {

namespace fs = std::filesystem;

inline constexpr const char* refusedProbe = "http://127.0.0.1:1/";
inline constexpr const char* firstFolder = "/storage/emulated/0/Movalde/Brisalm/Video/";
inline constexpr const char* secondFolder = "/storage/sdcard0/Movalde/Brisalm/Video/";
inline constexpr int introTicks = 93;

// The demo server's copy of a stem's video, which the app's digests describe.
inline io::Bytes sampleVideo(const std::string& stem) {
    std::ifstream in(fs::path(BRISALM_DEMO_SERVER_DIR) / "Tavenor" / ("video_" + stem + ".anim"),
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct NetworkPlaces {
    std::string probe = refusedProbe;
    std::string contentBase = "https://127.0.0.1:1";
    std::optional<fs::path> caFile{};
};

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = fs::path(::testing::TempDir()) /
                 ("video-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override {
        m_driver.reset();
        fs::remove_all(m_root);
    }

    // Starts the app past its intro, on the main screen.
    void startApp(NetworkPlaces places = {}, std::string userFolder = "/storage/emulated/0/") {
        app::SessionOptions options{.packageFolder = BRISALM_PACKAGE_DIR, .mainFile = ""};
        options.deviceRoot = m_root;
        options.userFolder = std::move(userFolder);
        options.http.caFile = places.caFile;
        options.http.lowSpeedSeconds = 2; // a stalled download fails soon
        options.http.connectTimeoutMs = 5000;
        options.video = {places.contentBase, places.probe};
        m_driver = std::make_unique<app::HeadlessDriver>(options);
        ASSERT_TRUE(m_driver->start()) << m_driver->error();
        m_driver->tick(introTicks);
    }
    app::HeadlessDriver& driver() { return *m_driver; }

    // Enters the screen of `label` ("cb15", "AboutUs") and lets its item set itself up.
    std::shared_ptr<VideoItem> enter(const std::string& label) {
        m_driver->root()->gotoAndStop(label);
        m_driver->tick(1);
        return item();
    }
    std::shared_ptr<VideoItem> item() {
        return std::dynamic_pointer_cast<VideoItem>(m_driver->find("video"));
    }
    void tap(const std::shared_ptr<VideoItem>& item) {
        m_driver->tap(app::HeadlessDriver::centreOf(*item->btn1()));
    }
    // Until the network is idle; fails the test if it is not within `ms`.
    void awaitNetwork(double ms = 10000) { EXPECT_TRUE(m_driver->await(ms)) << "the network is still busy"; }

    fs::path host(const std::string& devicePath) const { return m_root / devicePath.substr(1); }
    void put(const std::string& devicePath, const io::Bytes& bytes) {
        fs::create_directories(host(devicePath).parent_path());
        std::ofstream(host(devicePath), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::optional<io::Bytes> stored(const std::string& devicePath) const {
        std::ifstream in(host(devicePath), std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return io::Bytes(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_root;
    std::unique_ptr<app::HeadlessDriver> m_driver;
};

} // namespace brisalm::video::test
