// The brisalm program's window, driven as a user would: the real binary on a private X server,
// its picture read back from the window, the mouse and keyboard through the XTest extension.
#include "app/WindowHost.h"

#include "ChildProcess.h"
#include "XvfbServer.h"
#include "app/KeyMap.h"
#include "app/StageFit.h"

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
#include <X11/extensions/scrnsaver.h>
#include <X11/keysym.h>

namespace brisalm::test {
namespace {

using namespace std::chrono_literals;

// The test scene (tests/data/app/menu_scene.json): a backdrop and a button "play" at (180, 360),
// 120 × 80, green while up and red while held.
constexpr const char* testScene = BRISALM_TEST_DATA "/app/menu_scene.json";
constexpr std::uint32_t backdrop = 0x203040;
constexpr std::uint32_t buttonUp = 0x20A040;
constexpr std::uint32_t buttonDown = 0xC03030;
struct StagePoint {
    double x, y;
};
constexpr StagePoint onBackdrop{20, 300};
constexpr StagePoint insideButton{190, 370};
constexpr StagePoint buttonCentre{240, 400};

// Where the window shows the stage: window pixel = origin + stage point × scale.
struct Shown {
    double scale;
    int x = 0, y = 0;
    int windowX(StagePoint at) const { return x + static_cast<int>(at.x * scale); }
    int windowY(StagePoint at) const { return y + static_cast<int>(at.y * scale); }
};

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

    // The test scene, or the app itself when `extra` names no --main.
    std::unique_ptr<ChildProcess> startBrisalm(std::vector<std::string> extra = {"--main", testScene}) {
        std::vector<std::string> argv{BRISALM_BINARY};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return std::make_unique<ChildProcess>(
            argv,
            // No LSAN_OPTIONS: a sanitizer build of the program carries its own, as a user runs it.
            std::vector<std::string>{"DISPLAY=" + m_xvfb.display(), "SDL_AUDIODRIVER=dummy"},
            std::vector<std::string>{"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "LSAN_OPTIONS",
                                     "DBUS_SESSION_BUS_ADDRESS"},
            m_output);
    }

    // The mapped top-level window whose title holds "Brisalm", once it is there.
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
            if (XFetchName(m_x, children[i], &name) != 0 &&
                std::string(name).find("Brisalm") != std::string::npos &&
                XGetWindowAttributes(m_x, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
            XFree(name);
        }
        XFree(children);
        return found;
    }

    std::string utf8Title(Window w) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_x, w, XInternAtom(m_x, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(m_x, "UTF8_STRING", False), &type, &format, &count, &after, &data);
        std::string title = data ? std::string(reinterpret_cast<char*>(data), count) : "";
        XFree(data);
        return title;
    }

    // The width and height of the window's icon (_NET_WM_ICON), 0 × 0 when it has none.
    std::pair<long, long> iconSize(Window w) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_x, w, XInternAtom(m_x, "_NET_WM_ICON", False), 0, 2, False, AnyPropertyType,
                           &type, &format, &count, &after, &data);
        std::pair<long, long> size{0, 0};
        if (data && count == 2) {
            const auto* values = reinterpret_cast<const long*>(data);
            size = {values[0], values[1]};
        }
        XFree(data);
        return size;
    }

    std::uint32_t pixel(Window w, int x, int y) {
        XImage* image = XGetImage(m_x, w, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            return 0xFFFFFFFF;
        }
        auto value = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
        XDestroyImage(image);
        return value;
    }

    // Whether the window shows `rgb` at the stage point within a few seconds.
    bool waitForPixel(Window w, StagePoint at, Shown shown, std::uint32_t rgb) {
        return waitForWindowPixel(w, shown.windowX(at), shown.windowY(at), rgb);
    }
    bool waitForWindowPixel(Window w, int x, int y, std::uint32_t rgb, std::chrono::milliseconds limit = 5s) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (pixel(w, x, y) == rgb) {
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    void movePointer(Window w, StagePoint at, Shown shown) {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(m_x, w, DefaultRootWindow(m_x), shown.windowX(at), shown.windowY(at), &rootX,
                              &rootY, &child);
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
    EXPECT_EQ(utf8Title(w), "بريسالم · Brisalm");
    EXPECT_EQ(iconSize(w), (std::pair<long, long>{128, 128})) << "no window icon";

    // 1280 × 1024 less room for a window manager's title bar fits the 480 × 800 stage at 1.
    XWindowAttributes attributes;
    XGetWindowAttributes(m_x, w, &attributes);
    EXPECT_EQ(attributes.width, 480);
    EXPECT_EQ(attributes.height, 800);
    const Shown shown{1.0};

    ASSERT_TRUE(waitForPixel(w, onBackdrop, shown, backdrop)) << "no frame shown\n" << output();
    ASSERT_TRUE(waitForPixel(w, insideButton, shown, buttonUp));

    movePointer(w, buttonCentre, shown);
    leftButton(True);
    EXPECT_TRUE(waitForPixel(w, insideButton, shown, buttonDown)) << "the press did not reach the button\n"
                                                                  << output();
    leftButton(False);
    EXPECT_TRUE(waitForPixel(w, insideButton, shown, buttonUp)) << "the release did not reach the stage\n"
                                                                << output();

    focus(w);
    for (KeySym key : {XK_a, XK_Shift_L, XK_Tab, XK_F11}) {
        typeKey(key);
    }
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(brisalm->running()) << "a key that is not the back key ended the app\n" << output();

    typeKey(XK_Escape);
    auto code = brisalm->waitFor(10s);
    ASSERT_TRUE(code.has_value()) << "the back key did not end the app\n" << output();
    EXPECT_EQ(*code, 0) << output();
}

// Wider than the stage: bars at the sides, the stage 700 / 800 of its size, centred; a click goes
// through the same transform. Then taller: bars above and below.
TEST_F(WindowHostTest, AResizedWindowShowsTheWholeStageAndTapsLandWhereDrawn) {
    auto brisalm = startBrisalm();
    ASSERT_TRUE(brisalm->started());
    Window w = waitForWindow(10s);
    ASSERT_NE(w, 0u) << output();
    ASSERT_TRUE(waitForPixel(w, insideButton, Shown{1.0}, buttonUp)) << output();

    XResizeWindow(m_x, w, 1000, 700);
    XFlush(m_x);
    const Shown wide{700.0 / 800, (1000 - 420) / 2, 0};
    ASSERT_TRUE(waitForPixel(w, insideButton, wide, buttonUp)) << "the stage was not fitted\n" << output();
    EXPECT_TRUE(waitForPixel(w, onBackdrop, wide, backdrop));
    EXPECT_NE(pixel(w, 100, 350), backdrop) << "no bar at the side";

    movePointer(w, buttonCentre, wide);
    leftButton(True);
    EXPECT_TRUE(waitForPixel(w, insideButton, wide, buttonDown)) << "the press missed the button\n"
                                                                 << output();
    leftButton(False);
    EXPECT_TRUE(waitForPixel(w, insideButton, wide, buttonUp));
    // Just left of the stage: on the bar, a press reaches nothing.
    movePointer(w, StagePoint{-4, 400}, wide);
    leftButton(True);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(pixel(w, wide.windowX(insideButton), wide.windowY(insideButton)), buttonUp);
    leftButton(False);

    XResizeWindow(m_x, w, 300, 900);
    XFlush(m_x);
    const Shown tall{300.0 / 480, 0, (900 - 500) / 2};
    EXPECT_TRUE(waitForPixel(w, insideButton, tall, buttonUp)) << output();
    EXPECT_NE(pixel(w, 150, 100), backdrop) << "no bar above";
}

// The app asks for keep-awake each time it becomes active; the screen saver (here with a one
// second timeout) is held off only while the window has the focus and is shown.
TEST_F(WindowHostTest, KeepAwakeHoldsOnlyWhileTheWindowHasFocusAndIsShown) {
    int event = 0, error = 0;
    ASSERT_TRUE(XScreenSaverQueryExtension(m_x, &event, &error));
    auto brisalm = startBrisalm({});
    ASSERT_TRUE(brisalm->started());
    Window w = waitForWindow(10s);
    ASSERT_NE(w, 0u) << output();
    Window other = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 100, 100, 0, 0, 0);
    XMapWindow(m_x, other);
    // Past the intro, on the main screen (paper at its left edge), which asks for keep-awake on
    // activation; only then the saver, whose screen would hide the window's picture.
    focus(other);
    ASSERT_TRUE(waitForWindowPixel(w, 20, 300, 0xF5EFE3, 20s)) << "the main screen did not come\n"
                                                               << output();
    XSetScreenSaver(m_x, 1, 0, DontPreferBlanking, AllowExposures);

    auto saverIs = [&](bool on, std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            XScreenSaverInfo* info = XScreenSaverAllocInfo();
            XScreenSaverQueryInfo(m_x, DefaultRootWindow(m_x), info);
            bool isOn = info->state == ScreenSaverOn;
            XFree(info);
            if (isOn == on) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    };
    // Held: the app turns the saver off and it stays off past its timeout.
    auto held = [&] { return saverIs(false, 10s) && !saverIs(true, 2500ms); };
    auto free = [&] { return saverIs(true, 10s); };

    EXPECT_TRUE(free()) << "another window has the focus";
    focus(w);
    EXPECT_TRUE(held()) << "the window has the focus and is shown\n" << output();
    focus(other);
    EXPECT_TRUE(free()) << "the focus went to another window";
    focus(w);
    EXPECT_TRUE(held()) << "the focus came back";
    // Minimised: without a window manager, the window is simply unmapped.
    XUnmapWindow(m_x, w);
    EXPECT_TRUE(free()) << "the window is hidden";
    XDestroyWindow(m_x, other);
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheAppAtTheGivenScale) {
    auto brisalm = startBrisalm({"--main", testScene, "--scale", "0.75"});
    ASSERT_TRUE(brisalm->started());
    Window w = waitForWindow(10s);
    ASSERT_NE(w, 0u) << output();
    XWindowAttributes attributes;
    XGetWindowAttributes(m_x, w, &attributes);
    EXPECT_EQ(attributes.width, 360);
    EXPECT_EQ(attributes.height, 600);
    ASSERT_TRUE(waitForPixel(w, insideButton, Shown{0.75}, buttonUp)) << output();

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
    ASSERT_TRUE(waitForPixel(w, insideButton, Shown{1.0}, buttonUp)) << output();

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

// A DISPLAY that names a server nobody runs: the message says so, not what SDL fell back to.
TEST(WindowHostNoDisplay, NamesADisplayThatDoesNotAnswer) {
    auto log = std::filesystem::temp_directory_path() /
               ("brisalm_dead_display_" + std::to_string(getpid()) + ".log");
    int number = 4000 + getpid() % 1000;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
        ++number;
    }
    const std::string display = std::string(":").append(std::to_string(number));
    ChildProcess brisalm({BRISALM_BINARY, "--main", BRISALM_TEST_DATA "/app/menu_scene.json"},
                         {"SDL_AUDIODRIVER=dummy", "DISPLAY=" + display},
                         {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, log);
    ASSERT_TRUE(brisalm.started());
    auto code = brisalm.waitFor(10s);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 3);
    // The program's only line; a sanitizer build may add its leak report's summary after it.
    const std::string text = readFile(log);
    EXPECT_TRUE(text.starts_with("brisalm: no display (the X display " + display +
                                 " named by DISPLAY does not answer); use --headless\n"))
        << text;
    EXPECT_EQ(text.find("brisalm:", 1), std::string::npos) << text;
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

TEST(WindowHostScale, TheFirstWindowFitsTheUsableAreaWithRoomForItsFrame) {
    struct Case {
        PixelRect usable;
        std::optional<double> asked;
        double scale;
        PixelRect window;
    };
    const Case cases[] = {
        {{0, 0, 1280, 1024}, std::nullopt, 1.0, {400, 129, 480, 800}}, // 1.25 leaves no room for a title bar
        {{0, 0, 1280, 1024}, 2.0, 1.0, {400, 129, 480, 800}},          // too large to fit: the fit instead
        {{0, 0, 1280, 1024}, 0.75, 0.75, {460, 229, 360, 600}},        // fits: as asked
        {{0, 32, 1920, 1048}, std::nullopt, 1.25, {660, 73, 600, 1000}},     // a panel at the top
        {{1920, 0, 1920, 1200}, std::nullopt, 1.25, {2580, 117, 600, 1000}}, // a second display
    };
    for (const Case& c : cases) {
        app::FirstWindow first = app::firstWindow(480, 800, c.asked, c.usable);
        EXPECT_DOUBLE_EQ(first.scale, c.scale) << c.usable.width << " x " << c.usable.height;
        EXPECT_EQ(first.rect.x, c.window.x);
        EXPECT_EQ(first.rect.y, c.window.y);
        EXPECT_EQ(first.rect.width, c.window.width);
        EXPECT_EQ(first.rect.height, c.window.height);
        EXPECT_LE(first.rect.y + first.rect.height, c.usable.y + c.usable.height);
        EXPECT_GE(first.rect.y - 40, c.usable.y) << "no room for the title bar";
    }
}

TEST(WindowHostScale, FitsTheStageInsideAnyWindowWithItsAspectKept) {
    struct Case {
        int width, height;
        double scale;
        PixelRect area;
    };
    const Case cases[] = {
        {480, 800, 1.0, {0, 0, 480, 800}},
        {1000, 700, 0.875, {290, 0, 420, 700}}, // bars at the sides
        {300, 900, 0.625, {0, 200, 300, 500}},  // bars above and below
        {1920, 1080, 1.35, {636, 0, 648, 1080}},
    };
    for (const Case& c : cases) {
        app::StageFit fit = app::fitStage(480, 800, c.width, c.height);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.width << " x " << c.height;
        EXPECT_EQ(fit.area.x, c.area.x);
        EXPECT_EQ(fit.area.y, c.area.y);
        EXPECT_EQ(fit.area.width, c.area.width);
        EXPECT_EQ(fit.area.height, c.area.height);
        Point corner = fit.toStage(fit.area.x + fit.area.width, fit.area.y + fit.area.height);
        EXPECT_NEAR(corner.x, 480, 1);
        EXPECT_NEAR(corner.y, 800, 1);
    }
}

// What each desktop key becomes: device keys for the app, F11 for the host, nothing for the rest.
TEST(WindowHostKeys, OnlyBackMenuAndPlainCharactersReachTheApp) {
    using Action = app::HostKey::Action;
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        Action action;
        Key key;
        char32_t character;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, KMOD_NONE, Action::DeviceKey, Key::Back, 0},
        {SDLK_BACKSPACE, KMOD_NONE, Action::DeviceKey, Key::Back, 0},
        {SDLK_AC_BACK, KMOD_NONE, Action::DeviceKey, Key::Back, 0},
        {SDLK_MENU, KMOD_NONE, Action::DeviceKey, Key::Menu, 0},
        {SDLK_APPLICATION, KMOD_NONE, Action::DeviceKey, Key::Menu, 0},
        {SDLK_F2, KMOD_NONE, Action::DeviceKey, Key::Menu, 0},
        {SDLK_a, KMOD_NONE, Action::DeviceKey, Key::Character, U'a'},
        {SDLK_a, KMOD_LSHIFT, Action::DeviceKey, Key::Character, U'A'},
        {SDLK_a, KMOD_CAPS, Action::DeviceKey, Key::Character, U'A'},
        {SDLK_a, KMOD_CAPS | KMOD_RSHIFT, Action::DeviceKey, Key::Character, U'a'},
        {SDLK_a, KMOD_MODE, Action::DeviceKey, Key::Character, U'a'}, // AltGr picks a character
        {SDLK_5, KMOD_NUM, Action::DeviceKey, Key::Character, U'5'},
        {SDLK_SPACE, KMOD_NONE, Action::DeviceKey, Key::Character, U' '},
        {SDLK_F11, KMOD_NONE, Action::ToggleFullscreen, Key::Other, 0},
        // Modifier keys alone.
        {SDLK_LSHIFT, KMOD_LSHIFT, Action::Ignore, Key::Other, 0},
        {SDLK_RCTRL, KMOD_RCTRL, Action::Ignore, Key::Other, 0},
        {SDLK_LALT, KMOD_LALT, Action::Ignore, Key::Other, 0},
        {SDLK_LGUI, KMOD_LGUI, Action::Ignore, Key::Other, 0},
        {SDLK_CAPSLOCK, KMOD_NONE, Action::Ignore, Key::Other, 0},
        // Desktop shortcuts.
        {SDLK_TAB, KMOD_LALT, Action::Ignore, Key::Other, 0},
        {SDLK_c, KMOD_LCTRL, Action::Ignore, Key::Other, 0},
        {SDLK_ESCAPE, KMOD_LCTRL, Action::Ignore, Key::Other, 0},
        {SDLK_F11, KMOD_LGUI, Action::Ignore, Key::Other, 0},
        {SDLK_F4, KMOD_LALT, Action::Ignore, Key::Other, 0},
        // Keys a device does not have.
        {SDLK_TAB, KMOD_NONE, Action::Ignore, Key::Other, 0},
        {SDLK_RETURN, KMOD_NONE, Action::Ignore, Key::Other, 0},
        {SDLK_DELETE, KMOD_NONE, Action::Ignore, Key::Other, 0},
        {SDLK_LEFT, KMOD_NONE, Action::Ignore, Key::Other, 0},
        {SDLK_F1, KMOD_NONE, Action::Ignore, Key::Other, 0},
        {SDLK_KP_5, KMOD_NONE, Action::Ignore, Key::Other, 0},
    };
    for (const Case& c : cases) {
        app::HostKey mapped = app::mapKey(c.sym, c.mod);
        EXPECT_EQ(mapped.action, c.action) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
        if (c.action == Action::DeviceKey) {
            EXPECT_EQ(mapped.key, c.key) << SDL_GetKeyName(c.sym);
            EXPECT_EQ(mapped.character, c.character) << SDL_GetKeyName(c.sym);
        }
    }
}

} // namespace
} // namespace brisalm::test
