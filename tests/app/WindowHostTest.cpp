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
#include <X11/Xatom.h>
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
    explicit WindowHostTest(int width = 1280, int height = 1024) : m_xvfb(width, height) {}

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

    // Among the root's children, or inside the frames a window manager put around them.
    Window brisalmWindow(Window below = 0, int depth = 0) {
        constexpr int deepestFrame = 3;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(m_x, below ? below : DefaultRootWindow(m_x), &root, &parent, &children, &count) == 0) {
            return 0;
        }
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_x, children[i], &attributes) == 0 ||
                attributes.map_state != IsViewable) {
                continue;
            }
            if (utf8Title(children[i]).find("Brisalm") != std::string::npos) {
                found = children[i];
            } else if (depth < deepestFrame) {
                found = brisalmWindow(children[i], depth + 1);
            }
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

    // The legacy title (WM_NAME) as an older tool decodes it, and whether it is typed as text such
    // a tool knows (STRING or COMPOUND_TEXT) rather than UTF8_STRING.
    std::pair<std::string, bool> legacyTitle(Window w) {
        XTextProperty name{};
        if (XGetWMName(m_x, w, &name) == 0) {
            return {"", false};
        }
        bool known = name.encoding == XA_STRING || name.encoding == XInternAtom(m_x, "COMPOUND_TEXT", False);
        char** list = nullptr;
        int count = 0;
        std::string title;
        if (Xutf8TextPropertyToTextList(m_x, &name, &list, &count) == Success && count == 1) {
            title = list[0];
        }
        XFreeStringList(list);
        XFree(name.value);
        return {title, known};
    }

    // The window's icon (_NET_WM_ICON): its size and its pixels, plain ARGB; 0 × 0 when it has none.
    struct Icon {
        long width = 0, height = 0;
        std::vector<unsigned long> argb;
        unsigned alpha(long x, long y) const { return (argb[y * width + x] >> 24) & 0xFF; }
    };
    Icon icon(Window w) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_x, w, XInternAtom(m_x, "_NET_WM_ICON", False), 0, 1 << 20, False,
                           AnyPropertyType, &type, &format, &count, &after, &data);
        Icon icon;
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        if (data && count >= 2 && count >= 2 + values[0] * values[1]) {
            icon.width = static_cast<long>(values[0]);
            icon.height = static_cast<long>(values[1]);
            icon.argb.assign(values + 2, values + 2 + values[0] * values[1]);
        }
        XFree(data);
        return icon;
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

    // Whether the X server's screen saver is (`on`) or is not running within `limit`.
    bool saverIs(bool on, std::chrono::milliseconds limit) {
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
    }
    // Starts the app itself with `introFocus` holding the keyboard during its intro (the app's own
    // window when none is named) and waits for the main screen, which asks for keep-awake on
    // activation; only then a screen saver of one second's timeout, whose screen would have hidden
    // the window's picture.
    void toMainScreenWithASaver(Window introFocus = 0) {
        int event = 0, error = 0;
        ASSERT_TRUE(XScreenSaverQueryExtension(m_x, &event, &error));
        m_app = startBrisalm({});
        ASSERT_TRUE(m_app->started());
        m_window = waitForWindow(10s);
        ASSERT_NE(m_window, 0u) << output();
        focus(introFocus != 0 ? introFocus : m_window);
        ASSERT_TRUE(waitForMainScreen(m_window)) << "the main screen did not come\n" << output();
        XSetScreenSaver(m_x, 1, 0, DontPreferBlanking, AllowExposures);
    }
    // With a saver of a one second timeout: held when the app turns it off and it stays off past
    // its timeout; free when it comes on.
    bool saverHeld() { return saverIs(false, 10s) && !saverIs(true, 2500ms); }
    bool saverFree() { return saverIs(true, 10s); }

    // The main screen (paper at its left edge) is shown.
    bool waitForMainScreen(Window w) { return waitForWindowPixel(w, 20, 300, 0xF5EFE3, 20s); }

    void expectSize(Window w, int width, int height) {
        XWindowAttributes attributes;
        ASSERT_NE(XGetWindowAttributes(m_x, w, &attributes), 0);
        EXPECT_EQ(attributes.width, width);
        EXPECT_EQ(attributes.height, height);
    }

    std::string output() const { return readFile(m_output); }

    XvfbServer m_xvfb;
    Display* m_x = nullptr;
    std::unique_ptr<ChildProcess> m_app; // the app of toMainScreenWithASaver()
    Window m_window = 0;
    std::filesystem::path m_output =
        std::filesystem::temp_directory_path() / ("brisalm_window_test_" + std::to_string(getpid()) + ".log");
};

TEST_F(WindowHostTest, ShowsTheStageFollowsTheFingerAndKeysAndExitsOnBack) {
    auto brisalm = startBrisalm();
    ASSERT_TRUE(brisalm->started());
    Window w = waitForWindow(10s);
    ASSERT_NE(w, 0u) << output();
    EXPECT_EQ(utf8Title(w), "بريسالم · Brisalm");
    EXPECT_EQ(legacyTitle(w), (std::pair<std::string, bool>{"بريسالم · Brisalm", true}))
        << "WM_NAME is not a text property that older tools can read";
    Icon shownIcon = icon(w);
    ASSERT_EQ(shownIcon.width, 128) << "no window icon";
    ASSERT_EQ(shownIcon.height, 128);
    EXPECT_EQ(shownIcon.alpha(0, 0), 0u) << "the icon's corners are not transparent";
    EXPECT_EQ(shownIcon.alpha(127, 127), 0u);
    EXPECT_EQ(shownIcon.alpha(64, 64), 255u);

    // 1280 × 1024 less room for a window manager's title bar fits the 480 × 800 stage at 1.
    expectSize(w, 480, 800);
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
    Window other = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 100, 100, 0, 0, 0);
    XMapWindow(m_x, other);
    ASSERT_NO_FATAL_FAILURE(toMainScreenWithASaver(other));
    const Window w = m_window;

    EXPECT_TRUE(saverFree()) << "another window has the focus";
    focus(w);
    EXPECT_TRUE(saverHeld()) << "the window has the focus and is shown\n" << output();
    focus(other);
    EXPECT_TRUE(saverFree()) << "the focus went to another window";
    focus(w);
    EXPECT_TRUE(saverHeld()) << "the focus came back";
    // Minimised: without a window manager, the window is simply unmapped.
    XUnmapWindow(m_x, w);
    EXPECT_TRUE(saverFree()) << "the window is hidden";
    XDestroyWindow(m_x, other);
}

// Launched as a user launches it: the window has the focus from the intro on, and the screen
// saver is held off from the main screen's first entry, with no leaving and coming back.
TEST_F(WindowHostTest, KeepAwakeHoldsFromLaunch) {
    ASSERT_NO_FATAL_FAILURE(toMainScreenWithASaver());
    EXPECT_TRUE(saverHeld()) << "the screen saver came on over the focused window\n" << output();
}

// A scale the screen cannot hold is replaced by the one that fits, and the user is told in one line.
TEST_F(WindowHostTest, AScaleThatDoesNotFitIsReplacedWithOneLine) {
    auto brisalm = startBrisalm({"--main", testScene, "--scale", "2"});
    ASSERT_TRUE(brisalm->started());
    Window w = waitForWindow(10s);
    ASSERT_NE(w, 0u) << output();
    expectSize(w, 480, 800);
    const std::string said = output();
    EXPECT_NE(said.find("brisalm: --scale 2 does not fit the screen's usable area of 1280 x 1024 with the "
                        "window's frame; using 1\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// The same window under a real window manager (openbox) on a full-HD screen, which draws a frame
// around it and keeps the state it asks for in _NET_WM_STATE.
class WindowManagerTest : public WindowHostTest {
protected:
    WindowManagerTest() : WindowHostTest(1920, 1080) {}

    void SetUp() override {
        WindowHostTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        auto openbox = findProgram("openbox");
        if (!openbox) {
            GTEST_SKIP() << "openbox is not installed: no window manager to try the window under";
        }
        m_manager = std::make_unique<ChildProcess>(
            std::vector<std::string>{openbox->string(), "--sm-disable"},
            std::vector<std::string>{"DISPLAY=" + m_xvfb.display()},
            std::vector<std::string>{"DBUS_SESSION_BUS_ADDRESS"}, std::filesystem::path("/dev/null"));
        ASSERT_TRUE(until(
            [&] { return cardinals(DefaultRootWindow(m_x), "_NET_SUPPORTING_WM_CHECK").size() == 1; }, 10s))
            << "openbox did not start";
    }

    // Whether `holds` comes true within `limit`, looking every 20 ms.
    template <class Check> bool until(Check holds, std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!holds()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    // A property of 32-bit items (CARDINAL, ATOM, WINDOW), empty when the window has none.
    std::vector<unsigned long> cardinals(Window w, const char* property) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_x, w, XInternAtom(m_x, property, False), 0, 64, False, AnyPropertyType, &type,
                           &format, &count, &after, &data);
        std::vector<unsigned long> items;
        if (data && format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            items.assign(values, values + count);
        }
        XFree(data);
        return items;
    }

    bool inState(Window w, const char* state) {
        auto states = cardinals(w, "_NET_WM_STATE");
        return std::find(states.begin(), states.end(), XInternAtom(m_x, state, False)) != states.end();
    }
    bool maximised(Window w) {
        return inState(w, "_NET_WM_STATE_MAXIMIZED_VERT") && inState(w, "_NET_WM_STATE_MAXIMIZED_HORZ");
    }

    // Asks the window manager to maximise the window, as a pager or the title bar's button does.
    void maximise(Window w) {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = w;
        message.xclient.message_type = XInternAtom(m_x, "_NET_WM_STATE", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] = 1; // add
        message.xclient.data.l[1] =
            static_cast<long>(XInternAtom(m_x, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        message.xclient.data.l[2] =
            static_cast<long>(XInternAtom(m_x, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        message.xclient.data.l[3] = 2; // from a pager, as a user's own request
        XSendEvent(m_x, DefaultRootWindow(m_x), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &message);
        XFlush(m_x);
    }

    // The window's frame on the screen: its inside's place less the extents the manager drew.
    PixelRect frameOf(Window w) {
        auto extents = cardinals(w, "_NET_FRAME_EXTENTS"); // left, right, top, bottom
        XWindowAttributes attributes;
        int x = 0, y = 0;
        Window child = 0;
        if (extents.size() != 4 || XGetWindowAttributes(m_x, w, &attributes) == 0 ||
            !XTranslateCoordinates(m_x, w, DefaultRootWindow(m_x), 0, 0, &x, &y, &child)) {
            return {};
        }
        const int left = int(extents[0]), right = int(extents[1]), top = int(extents[2]),
                  bottom = int(extents[3]);
        return {x - left, y - top, attributes.width + left + right, attributes.height + top + bottom};
    }

    std::unique_ptr<ChildProcess> m_manager;
};

// The first place leaves room for a guessed frame; once the real one is known the whole frame lies
// on the screen, centred.
TEST_F(WindowManagerTest, TheFrameLiesWhollyOnTheScreen) {
    auto brisalm = startBrisalm();
    ASSERT_TRUE(brisalm->started());
    Window w = waitForWindow(10s);
    ASSERT_NE(w, 0u) << output();
    auto centred = [&] {
        PixelRect frame = frameOf(w);
        return !frame.empty() && std::abs(2 * frame.x + frame.width - 1920) <= 1 &&
               std::abs(2 * frame.y + frame.height - 1080) <= 1;
    };
    EXPECT_TRUE(until(centred, 5s));
    PixelRect frame = frameOf(w);
    EXPECT_GE(frame.x, 0);
    EXPECT_GE(frame.y, 0);
    EXPECT_LE(frame.x + frame.width, 1920);
    EXPECT_LE(frame.y + frame.height, 1080) << "the frame ends below the screen";
    expectSize(w, 600, 1000);
}

// Maximised, then F11 twice: the window comes back maximised, at the maximised size.
TEST_F(WindowManagerTest, LeavingFullscreenRestoresAMaximisedWindow) {
    auto brisalm = startBrisalm();
    ASSERT_TRUE(brisalm->started());
    Window w = waitForWindow(10s);
    ASSERT_NE(w, 0u) << output();
    maximise(w);
    ASSERT_TRUE(until([&] { return maximised(w); }, 5s)) << "openbox did not maximise the window";
    XWindowAttributes before;
    ASSERT_TRUE(
        until([&] { return XGetWindowAttributes(m_x, w, &before) != 0 && before.width == 1920; }, 5s));

    focus(w);
    typeKey(XK_F11);
    ASSERT_TRUE(until([&] { return inState(w, "_NET_WM_STATE_FULLSCREEN"); }, 5s))
        << "F11 did not go fullscreen\n"
        << output();
    typeKey(XK_F11);
    EXPECT_TRUE(until([&] { return !inState(w, "_NET_WM_STATE_FULLSCREEN") && maximised(w); }, 5s))
        << "the window did not come back maximised\n"
        << output();
    XWindowAttributes after;
    EXPECT_TRUE(until(
        [&] {
            return XGetWindowAttributes(m_x, w, &after) != 0 && after.width == before.width &&
                   after.height == before.height;
        },
        5s))
        << after.width << " x " << after.height << " against " << before.width << " x " << before.height;
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheAppAtTheGivenScale) {
    auto brisalm = startBrisalm({"--main", testScene, "--scale", "0.75"});
    ASSERT_TRUE(brisalm->started());
    Window w = waitForWindow(10s);
    ASSERT_NE(w, 0u) << output();
    expectSize(w, 360, 600);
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

// Once shown, the window goes where its real frame is centred in the usable area.
TEST(WindowHostScale, TheRealFrameIsCentredInTheUsableArea) {
    struct Case {
        int width, height;
        app::FrameExtents frame;
        PixelRect usable;
        int x, y;
    };
    const Case cases[] = {
        {600, 1000, {22, 1, 5, 1}, {0, 0, 1920, 1080}, 660, 48},     // openbox on full HD
        {600, 1000, {0, 0, 0, 0}, {0, 0, 1920, 1080}, 660, 40},      // no frame
        {480, 800, {30, 2, 2, 2}, {1920, 32, 1280, 992}, 2320, 142}, // a second display with a panel
        {600, 1000, {60, 4, 4, 4}, {0, 0, 1920, 1000}, 660, 60},     // a frame larger than the area
    };
    for (const Case& c : cases) {
        PixelRect to = app::placeInFrame(c.width, c.height, c.frame, c.usable);
        EXPECT_EQ(to.x, c.x) << c.width << " x " << c.height << " top " << c.frame.top;
        EXPECT_EQ(to.y, c.y) << c.width << " x " << c.height << " top " << c.frame.top;
        EXPECT_EQ(to.width, c.width);
        EXPECT_EQ(to.height, c.height);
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
