// The brisalm program's window, driven as a user would: the real binary on a private X server,
// its picture read back from the window, the mouse and keyboard through the XTest extension.
#include "app/WindowHost.h"

#include "ChildProcess.h"
#include "XvfbServer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

// Xlib's macros (None, Bool, Status) break GoogleTest's headers: Xlib comes after them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace brisalm::test {
namespace {

using namespace std::chrono_literals;

// The test scene (tests/data/app/menu_scene.json): a backdrop and a button "play" at (180, 360),
// 120 × 80, green while up and red while held.
constexpr std::uint32_t backdrop = 0x203040;
constexpr std::uint32_t buttonUp = 0x20A040;
constexpr std::uint32_t buttonDown = 0xC03030;
struct StagePoint {
    double x, y;
};
constexpr StagePoint onBackdrop{20, 300};
constexpr StagePoint insideButton{190, 370};
constexpr StagePoint buttonCentre{240, 400};

// The test looks at windows that the program may close or make anew at any moment; a request on
// one that is gone fails with a result the test checks, never as a fatal X error.
int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!findProgram("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        ASSERT_FALSE(m_xvfb.display().empty()) << "Xvfb did not start";
        XSetErrorHandler(ignoreXErrors);
        m_x = XOpenDisplay(m_xvfb.display().c_str());
        ASSERT_NE(m_x, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(m_x, &event, &error, &major, &minor));
    }
    void TearDown() override {
        if (m_x) {
            XCloseDisplay(m_x);
        }
        std::filesystem::remove(m_output);
    }

    std::unique_ptr<ChildProcess> startBrisalm(std::vector<std::string> extra = {}) {
        std::vector<std::string> argv{BRISALM_BINARY, "--main", BRISALM_TEST_DATA "/app/menu_scene.json"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return std::make_unique<ChildProcess>(
            argv,
            // No LSAN_OPTIONS: a sanitizer build of the program carries its own, as a user runs it.
            std::vector<std::string>{"DISPLAY=" + m_xvfb.display(), "SDL_AUDIODRIVER=dummy"},
            std::vector<std::string>{"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "LSAN_OPTIONS"}, m_output);
    }

    // The mapped top-level window titled "Brisalm", once it is there.
    Window waitForWindow(std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Window w = brisalmWindow()) {
                return w;
            }
            std::this_thread::sleep_for(20ms);
        }
        return 0;
    }

    Window brisalmWindow() {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &count) == 0) {
            return 0;
        }
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes;
            if (XFetchName(m_x, children[i], &name) != 0 && std::string(name) == "Brisalm" &&
                XGetWindowAttributes(m_x, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
            XFree(name);
        }
        XFree(children);
        return found;
    }

    std::uint32_t pixel(Window w, StagePoint at, double scale) {
        XImage* image = XGetImage(m_x, w, static_cast<int>(at.x * scale), static_cast<int>(at.y * scale), 1,
                                  1, AllPlanes, ZPixmap);
        if (!image) {
            return 0xFFFFFFFF;
        }
        auto value = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
        XDestroyImage(image);
        return value;
    }

    // Whether the window shows `rgb` at the stage point within a few seconds.
    bool waitForPixel(Window w, StagePoint at, double scale, std::uint32_t rgb) {
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (pixel(w, at, scale) == rgb) {
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    void movePointer(Window w, StagePoint at, double scale) {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(m_x, w, DefaultRootWindow(m_x), static_cast<int>(at.x * scale),
                              static_cast<int>(at.y * scale), &rootX, &rootY, &child);
        XTestFakeMotionEvent(m_x, -1, rootX, rootY, CurrentTime);
        XFlush(m_x);
    }

    void leftButton(Bool down) {
        XTestFakeButtonEvent(m_x, 1, down, CurrentTime);
        XFlush(m_x);
    }

    void typeKey(KeySym key) {
        KeyCode code = XKeysymToKeycode(m_x, key);
        XTestFakeKeyEvent(m_x, code, True, CurrentTime);
        XTestFakeKeyEvent(m_x, code, False, CurrentTime);
        XFlush(m_x);
    }

    // No window manager runs on the private server: give the window the keyboard as one would.
    void focus(Window w) {
        XSetInputFocus(m_x, w, RevertToPointerRoot, CurrentTime);
        XFlush(m_x);
    }

    std::string output() const { return readFile(m_output); }

    XvfbServer m_xvfb{1280, 1024};
    Display* m_x = nullptr;
    std::filesystem::path m_output =
        std::filesystem::temp_directory_path() / ("brisalm_window_test_" + std::to_string(getpid()) + ".log");
};

TEST_F(WindowHostTest, ShowsTheStageFollowsTheFingerAndKeysAndExitsOnBack) {
    auto brisalm = startBrisalm();
    ASSERT_TRUE(brisalm->started());
    Window w = waitForWindow(10s);
    ASSERT_NE(w, 0u) << output();

    // 1280 × 1024 fits the 480 × 800 stage at 1.25.
    XWindowAttributes attributes;
    XGetWindowAttributes(m_x, w, &attributes);
    EXPECT_EQ(attributes.width, 600);
    EXPECT_EQ(attributes.height, 1000);
    const double scale = 1.25;

    ASSERT_TRUE(waitForPixel(w, onBackdrop, scale, backdrop)) << "no frame shown\n" << output();
    ASSERT_TRUE(waitForPixel(w, insideButton, scale, buttonUp));

    // The press lands on the button only if window pixels are divided by the scale.
    movePointer(w, buttonCentre, scale);
    leftButton(True);
    EXPECT_TRUE(waitForPixel(w, insideButton, scale, buttonDown)) << "the press did not reach the button\n"
                                                                  << output();
    leftButton(False);
    EXPECT_TRUE(waitForPixel(w, insideButton, scale, buttonUp)) << "the release did not reach the stage\n"
                                                                << output();

    focus(w);
    typeKey(XK_a);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(brisalm->running()) << "a letter key ended the app\n" << output();

    typeKey(XK_Escape);
    auto code = brisalm->waitFor(10s);
    ASSERT_TRUE(code.has_value()) << "the back key did not end the app\n" << output();
    EXPECT_EQ(*code, 0) << output();
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheAppAtTheGivenScale) {
    auto brisalm = startBrisalm({"--scale", "0.75"});
    ASSERT_TRUE(brisalm->started());
    Window w = waitForWindow(10s);
    ASSERT_NE(w, 0u) << output();
    XWindowAttributes attributes;
    XGetWindowAttributes(m_x, w, &attributes);
    EXPECT_EQ(attributes.width, 360);
    EXPECT_EQ(attributes.height, 600);
    ASSERT_TRUE(waitForPixel(w, insideButton, 0.75, buttonUp)) << output();

    // What a window manager sends when the user closes the window.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(m_x, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(m_x, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_x, w, False, NoEventMask, &close);
    XFlush(m_x);

    auto code = brisalm->waitFor(10s);
    ASSERT_TRUE(code.has_value()) << "closing the window did not end the app\n" << output();
    EXPECT_EQ(*code, 0) << output();
}

TEST_F(WindowHostTest, ALostDisplayEndsTheAppWithOneLine) {
    auto brisalm = startBrisalm();
    ASSERT_TRUE(brisalm->started());
    Window w = waitForWindow(10s);
    ASSERT_NE(w, 0u) << output();
    ASSERT_TRUE(waitForPixel(w, insideButton, 1.25, buttonUp)) << output();

    XKillClient(m_x, w); // the server drops the program's connection
    XFlush(m_x);

    auto code = brisalm->waitFor(10s);
    ASSERT_TRUE(code.has_value()) << "the app did not end\n" << output();
    EXPECT_EQ(*code, 1) << output();
    EXPECT_NE(output().find("brisalm: the display went away\n"), std::string::npos) << output();
}

TEST(WindowHostNoDisplay, SaysSoAndExitsWith3ForTheHeadlessFallback) {
    auto log =
        std::filesystem::temp_directory_path() / ("brisalm_no_display_" + std::to_string(getpid()) + ".log");
    // No display of any kind, and SDL left to choose its driver as on a user's machine; the
    // runtime folder only keeps the Wayland client library from printing its own complaint.
    ChildProcess brisalm(
        {BRISALM_BINARY, "--main", BRISALM_TEST_DATA "/app/menu_scene.json"},
        {"SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + std::filesystem::temp_directory_path().string()},
        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, log);
    ASSERT_TRUE(brisalm.started());
    auto code = brisalm.waitFor(10s);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 3);
    std::string text = readFile(log);
    EXPECT_TRUE(text.starts_with("brisalm: no display (")) << text;
    EXPECT_NE(text.find("); use --headless\n"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    std::filesystem::remove(log);
}

TEST(WindowHostScale, FitsTheStageInQuarterSteps) {
    struct Case {
        int width, height;
        double scale;
    };
    const Case cases[] = {
        {1920, 1040, 1.25}, // a full-HD display less its panel
        {1280, 800, 1.0},   // exactly one stage high
        {1280, 799, 0.75},  // one pixel short
        {400, 2000, 0.75},  // the width decides
        {300, 300, 0.5},    // too small even for half size: half size
        {10000, 10000, 4.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(app::fitScale(480, 800, c.width, c.height), c.scale) << c.width << " x " << c.height;
    }
}

} // namespace
} // namespace brisalm::test
