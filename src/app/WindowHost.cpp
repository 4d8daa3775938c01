#include "app/WindowHost.h"

#include "app/KeepAwake.h"
#include "app/KeyMap.h"
#include "app/LoopWait.h"
#include "app/StageFit.h"
#include "app/WindowEvents.h"
#include "app/WindowLook.h"
#include "runtime/display/DisplayRevision.h"
#include "runtime/media/Mixer.h"
#include "runtime/media/SdlMixer.h"
#include "runtime/net/NetLoop.h"
#include "runtime/platform/Application.h"
#include "runtime/render/Renderer.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// Last: Xlib's macros (None, Status, Always) must not reach the headers above.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace brisalm::app {

namespace {

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

template <class T> using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// Where the stage does not reach in a window of another shape: a deep teal, as the intro's ground.
constexpr SDL_Color barColour{0x16, 0x3F, 0x3D, 0xFF};

// A reference on SDL's video subsystem, given back when the host goes.
struct VideoSubsystem {
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    VideoSubsystem() = default;
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    ~VideoSubsystem() {
        if (ok) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
};

// SDL 2.26 wakes its own wait on X11 by sending an event to its window from a second connection.
// When the window closes at that moment, the server may take the event after the window is gone,
// and at SDL_Quit Xlib's default handler would end the program over that BadWindow. It means
// nothing here; every other error still goes to the handler before. The guard goes in before
// SDL starts its video: SDL puts back the handler it found when it shuts its video down, and the
// late error surfaces only then, so SDL must find this one. Harmless when SDL picks another driver.
XErrorHandler previousXErrorHandler = nullptr;

int ignoreEventsToClosedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return previousXErrorHandler != nullptr ? previousXErrorHandler(display, error) : 0;
}

void guardX11Shutdown() {
    if (previousXErrorHandler == nullptr) {
        previousXErrorHandler = XSetErrorHandler(ignoreEventsToClosedWindows);
    }
}

// Losing the connection to the X server (the server ended, or another client killed ours) cannot
// be recovered from, and Xlib ends the program once its handler returns. This one runs the app's
// own shutdown first, as a closed window would (the application exits, its sound stops), says so
// in one line and ends with 1. It touches X no more: SDL's shutdown would, and fail again.
HostSession* sessionOnDisplay = nullptr;

[[noreturn]] int endOnLostDisplay(Display*) {
    std::cerr << "brisalm: the display went away\n";
    if (sessionOnDisplay != nullptr) {
        sessionOnDisplay->stage().application().exit();
        sessionOnDisplay->stage().mixer().stopAll();
    }
    std::exit(1);
}

// While it lives, a lost display ends the program through the session's shutdown.
struct LostDisplayWatch {
    explicit LostDisplayWatch(HostSession& session) {
        sessionOnDisplay = &session;
        XSetIOErrorHandler(endOnLostDisplay);
    }
    LostDisplayWatch(const LostDisplayWatch&) = delete;
    LostDisplayWatch& operator=(const LostDisplayWatch&) = delete;
    ~LostDisplayWatch() { sessionOnDisplay = nullptr; }
};

// Where the window goes first, and at what scale: see firstWindow(). An asked scale that does not
// fit is said to be replaced, in one line. With no usable area known, the asked scale (at most 8)
// or 1, centred.
FirstWindow placeFirstWindow(std::optional<double> asked, double stageWidth, double stageHeight) {
    constexpr double largestScale = 8;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        FirstWindow first =
            firstWindow(stageWidth, stageHeight, asked, {usable.x, usable.y, usable.w, usable.h});
        if (asked && first.scale != *asked) {
            std::cerr << "brisalm: --scale " << *asked << " does not fit the screen's usable area of "
                      << usable.w << " x " << usable.h << " with the window's frame; using " << first.scale
                      << '\n';
        }
        return first;
    }
    FirstWindow first;
    first.scale = std::min(asked.value_or(1), largestScale);
    first.rect = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                  static_cast<int>(std::lround(stageWidth * first.scale)),
                  static_cast<int>(std::lround(stageHeight * first.scale))};
    return first;
}

// SDL's own software renderer, writing straight to the window through the window system (on
// X11, shared memory) rather than through an OpenGL texture.
SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Whether an OpenGL renderer rasterises on the CPU (Mesa's llvmpipe under Xvfb or in a virtual
// machine). Its upload and present then cost about three times what the software renderer's do.
bool drawsOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") != 0) {
        return false;
    }
    using GetString = const GLubyte* (*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    if (name == nullptr) {
        return false;
    }
    std::string_view gl(reinterpret_cast<const char*>(name));
    return gl.find("llvmpipe") != gl.npos || gl.find("softpipe") != gl.npos || gl.find("Software") != gl.npos;
}

// An accelerated renderer, with vsync when asked; the software renderer when there is none, or
// when it would only rasterise on the CPU, unless the user chose one (SDL_RENDER_DRIVER).
SDL_Renderer* createAcceleratedRenderer(SDL_Window* window, VSync vsync) {
    SDL_Renderer* renderer = nullptr;
    if (vsync == VSync::On) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (renderer != nullptr && (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr || !drawsOnCpu(renderer))) {
        return renderer;
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    return createSoftwareRenderer(window);
}

// The software renderer unless acceleration is asked for, by the host option or by naming a
// driver (SDL_RENDER_DRIVER).
SDL_Renderer* createRenderer(SDL_Window* window, VSync vsync, Acceleration acceleration) {
    if (acceleration == Acceleration::Software && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
        return createSoftwareRenderer(window);
    }
    return createAcceleratedRenderer(window, vsync);
}

// Runs the work that is due; whether there was any.
bool runDue(Scheduler& scheduler) {
    auto due = scheduler.nextDue();
    if (!due || *due > scheduler.now()) {
        return false;
    }
    scheduler.runDue();
    return true;
}

} // namespace

struct WindowHost::Sdl {
    VideoSubsystem video;
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> renderer;
    SdlPtr<SDL_Texture> texture;
    std::unique_ptr<Renderer> stageRenderer;
    double stageWidth = 0, stageHeight = 0;
    StageFit fit;
    double pixelsPerPoint = 1; // window pixels per mouse coordinate (above 1 on high-density outputs)
    unsigned long shownRevision = 0;
    bool windowStale = true; // the window lost what it showed, or shows nothing yet
    bool fingerDown = false;
    bool placed = false; // whether the window was placed by its real frame
    bool maximisedBeforeFullscreen = false;
    KeepAwake keepAwake;

    bool makeStageImage(double scale);
    bool refit();
    void show(const Renderer& frame, PixelRect changed);
    void toggleFullscreen();
    void placeByFrame();

    // Feeds one event to the stage or the application; whether it may have changed the picture.
    bool handle(const SDL_Event& e, Stage& stage);
    bool handlePointer(const SDL_Event& e, Stage& stage);
    bool handleKey(const SDL_KeyboardEvent& e, Application& application);
    bool handleWindowEvent(const SDL_WindowEvent& e, Application& application);
};

// The stage's image and the window texture it goes through, at `scale`.
bool WindowHost::Sdl::makeStageImage(double scale) {
    stageRenderer = std::make_unique<Renderer>(stageWidth, stageHeight, scale);
    texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    stageRenderer->pixelWidth(), stageRenderer->pixelHeight()));
    if (!texture) {
        return false;
    }
    // The stage's picture is opaque: a plain copy, not a blend, puts it on the window.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    return true;
}

// Fits the stage to the window's present size, drawn anew at the scale that fills it, so that it
// stays sharp at any size.
bool WindowHost::Sdl::refit() {
    int pixelWidth = 0, pixelHeight = 0, pointWidth = 0, pointHeight = 0;
    if (SDL_GetRendererOutputSize(renderer.get(), &pixelWidth, &pixelHeight) != 0 || pixelWidth <= 0) {
        return false;
    }
    SDL_GetWindowSize(window.get(), &pointWidth, &pointHeight);
    pixelsPerPoint = pointWidth > 0 ? static_cast<double>(pixelWidth) / pointWidth : 1;
    StageFit wanted = fitStage(stageWidth, stageHeight, pixelWidth, pixelHeight);
    windowStale = true;
    if (stageRenderer && wanted.scale == fit.scale) {
        fit = wanted;
        return true;
    }
    fit = wanted;
    return makeStageImage(fit.scale);
}

// Leaving fullscreen gives back the window as it was before, maximised included: the window
// manager drops the maximised state on the way in, and SDL restores only the plain window.
void WindowHost::Sdl::toggleFullscreen() {
    const Uint32 flags = SDL_GetWindowFlags(window.get());
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        maximisedBeforeFullscreen = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window.get(), 0);
    if (std::exchange(maximisedBeforeFullscreen, false)) {
        SDL_MaximizeWindow(window.get());
    }
}

// The first place was chosen with room for a guessed frame; a window manager puts its real frame
// where the window asked to be. Once the window is shown the frame is known, and the window moves
// where that frame is centred in the usable area, once, before the user can have moved it.
void WindowHost::Sdl::placeByFrame() {
    placed = true;
    if ((SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) {
        return;
    }
    FrameExtents frame;
    SDL_Rect usable{};
    if (SDL_GetWindowBordersSize(window.get(), &frame.top, &frame.left, &frame.bottom, &frame.right) != 0 ||
        frame.top + frame.left + frame.bottom + frame.right == 0 ||
        SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window.get())), &usable) != 0) {
        return;
    }
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window.get(), &x, &y);
    SDL_GetWindowSize(window.get(), &width, &height);
    PixelRect to = placeInFrame(width, height, frame, {usable.x, usable.y, usable.w, usable.h});
    if (to.x != x || to.y != y) {
        SDL_SetWindowPosition(window.get(), to.x, to.y);
    }
}

bool WindowHost::Sdl::handle(const SDL_Event& e, Stage& stage) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
        return handlePointer(e, stage);
    case SDL_KEYDOWN:
        return handleKey(e.key, stage.application());
    case SDL_WINDOWEVENT:
        return handleWindowEvent(e.window, stage.application());
    case SDL_RENDER_TARGETS_RESET:
        windowStale = true;
        return true;
    case SDL_QUIT:
        stage.application().exit();
        return false;
    default:
        return false;
    }
}

// The mouse is the finger, through the transform the stage is drawn with.
bool WindowHost::Sdl::handlePointer(const SDL_Event& e, Stage& stage) {
    auto at = [this](int x, int y) { return fit.toStage(x * pixelsPerPoint, y * pixelsPerPoint); };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) {
            return false;
        }
        fingerDown = true;
        stage.press(at(e.button.x, e.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if (!fingerDown) {
            return false;
        }
        stage.move(at(e.motion.x, e.motion.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || !fingerDown) {
            return false;
        }
        fingerDown = false;
        stage.release(at(e.button.x, e.button.y));
        return true;
    default:
        return false;
    }
}

bool WindowHost::Sdl::handleKey(const SDL_KeyboardEvent& e, Application& application) {
    HostKey key = mapKey(e.keysym.sym, e.keysym.mod);
    switch (key.action) {
    case HostKey::Action::DeviceKey:
        application.keyDown(key.key, key.character);
        return true;
    case HostKey::Action::ToggleFullscreen:
        if (e.repeat == 0) {
            toggleFullscreen();
        }
        return false;
    case HostKey::Action::Ignore:
        return false;
    }
    return false;
}

bool WindowHost::Sdl::handleWindowEvent(const SDL_WindowEvent& e, Application& application) {
    keepAwake.follow(e);
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!application.active()) {
            application.activate();
        }
        return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (application.active()) {
            application.deactivate();
        }
        return true;
    case SDL_WINDOWEVENT_SHOWN:
        if (!placed) {
            placeByFrame();
        }
        return false;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        refit();
        return true;
    case SDL_WINDOWEVENT_EXPOSED:
        windowStale = true;
        return true;
    case SDL_WINDOWEVENT_CLOSE:
        application.exit();
        return false;
    default:
        return false;
    }
}

std::unique_ptr<WindowHost> WindowHost::open(HostSession& session, std::optional<double> scale, VSync vsync,
                                             std::string& error, Acceleration acceleration) {
    guardX11Shutdown();
    KeepAwake::leaveTheSaverAlone();
    auto sdl = std::make_unique<Sdl>();
    if (!sdl->video.ok) {
        error = SDL_GetError();
        return nullptr;
    }
    // Every touch of the device's screen counts: the click that gives the window focus is a press
    // too, not swallowed by SDL as a mere focus click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const StageSettings& settings = session.stage().settings();
    sdl->stageWidth = settings.width;
    sdl->stageHeight = settings.height;
    FirstWindow first = placeFirstWindow(scale, settings.width, settings.height);
    sdl->window.reset(SDL_CreateWindow(windowTitle, first.rect.x, first.rect.y, first.rect.width,
                                       first.rect.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
    if (sdl->window) {
        sdl->renderer.reset(createRenderer(sdl->window.get(), vsync, acceleration));
    }
    if (!sdl->renderer || !sdl->refit()) {
        error = SDL_GetError();
        return nullptr;
    }
    dressWindow(sdl->window.get(), settings.width, settings.height,
                session.stage().packageFolder() / "icon.png");
    // Keys are device keys, not text: no input method is needed.
    SDL_StopTextInput();
    // Shown only now: trying an OpenGL renderer may have made the window anew.
    SDL_ShowWindow(sdl->window.get());
    return std::unique_ptr<WindowHost>(new WindowHost(session, std::move(sdl)));
}

WindowHost::WindowHost(HostSession& session, std::unique_ptr<Sdl> sdl)
    : m_session(session), m_sdl(std::move(sdl)) {}

WindowHost::~WindowHost() = default;

// A screen at rest costs nothing: the window is left alone while nothing drawn has changed since
// the revision it shows. Otherwise only what changed is drawn and uploaded; a window that lost its
// picture gets all of it.
void WindowHost::present() {
    if (!m_sdl->windowStale && m_sdl->shownRevision == displayRevision()) {
        return;
    }
    m_sdl->shownRevision = displayRevision();
    Renderer& frame = *m_sdl->stageRenderer;
    PixelRect changed = frame.renderChanges(m_session.stage());
    if (m_sdl->windowStale) {
        changed = {0, 0, frame.pixelWidth(), frame.pixelHeight()};
    }
    if (!changed.empty()) {
        m_sdl->show(frame, changed);
    }
}

// The stage's picture in its place, on bars of the window's own colour where it does not reach;
// only the rows in `changed` are uploaded.
void WindowHost::Sdl::show(const Renderer& frame, PixelRect changed) {
    windowStale = false;
    SDL_Rect rect{changed.x, changed.y, changed.width, changed.height};
    const std::uint8_t* first = frame.pixels() + static_cast<std::ptrdiff_t>(changed.y) * frame.stride() +
                                static_cast<std::ptrdiff_t>(changed.x) * 4;
    SDL_UpdateTexture(texture.get(), &rect, first, frame.stride());
    SDL_SetRenderDrawColor(renderer.get(), barColour.r, barColour.g, barColour.b, barColour.a);
    SDL_RenderClear(renderer.get());
    const SDL_Rect area{fit.area.x, fit.area.y, frame.pixelWidth(), frame.pixelHeight()};
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &area);
    SDL_RenderPresent(renderer.get());
}

void WindowHost::run() {
    Stage& stage = m_session.stage();
    Application& application = stage.application();
    Scheduler& scheduler = m_session.scheduler();
    net::NetLoop& network = *stage.network().loop;
    if ((SDL_GetWindowFlags(m_sdl->window.get()) & SDL_WINDOW_INPUT_FOCUS) != 0) {
        m_sdl->keepAwake.setFocused(true);
        if (!application.active()) {
            application.activate();
        }
    }
    WindowEvents events(m_sdl->window.get());
    bool draw = true;
    while (!application.exited()) {
        if (draw) {
            present();
        }
        draw = false;
        SDL_Event e;
        const bool transfers = network.busy();
        const SaverHold saver = m_sdl->keepAwake.holding() ? SaverHold::Held : SaverHold::Free;
        const bool woken = events.wait(e, loopWaitMs(stage, saver));
        ++m_turns;
        passIdleTicks(stage);
        if (woken) {
            do {
                draw = m_sdl->handle(e, stage) || draw;
            } while (!application.exited() && SDL_PollEvent(&e) != 0);
        }
        if (application.exited()) {
            break;
        }
        if (transfers) {
            network.pump(0);
            draw = true;
        }
        passIdleTicks(stage); // again: ticks with nothing to do may have come due meanwhile
        draw = runDue(scheduler) || draw;
        m_sdl->keepAwake.grant(application.idleMode(), m_sdl->window.get());
        stage.mixer().idle();
    }
}

namespace {

int runSession(const HostOptions& options) {
    HostSession session(ClockKind::Monotonic, sessionOptions(options), media::openAudioMixer());
    session.stage().application().opener().setMode(SystemOpener::Mode::Launch);
    if (!session.start()) {
        std::cerr << "brisalm: " << session.error() << '\n';
        return 1;
    }
    std::string error;
    auto host = WindowHost::open(session, options.scale, VSync::On, error,
                                 options.accelerated ? Acceleration::Accelerated : Acceleration::Software);
    if (!host) {
        std::cerr << "brisalm: no display (" << error << "); use --headless\n";
        return 3;
    }
    LostDisplayWatch watch(session);
    host->run();
    return 0;
}

// SDL falls back to its offscreen driver when it finds no display; a window nobody can see is no
// display for a user. Asked for by name (SDL_VIDEODRIVER, as the benchmark does), it is kept.
bool onlyAnInvisibleDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible =
        driver != nullptr && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    return invisible && asked == nullptr;
}

std::string environment(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr ? value : "";
}

// With an X display named and no Wayland one, SDL is held to X11: it would otherwise try a
// Wayland connection (whose library prints its own complaints) and then fall back to offscreen.
void preferTheNamedDisplay() {
    if (!environment("DISPLAY").empty() && environment("WAYLAND_DISPLAY").empty() &&
        environment("SDL_VIDEODRIVER").empty()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
}

// Why there is no window to show, in the user's terms.
std::string noDisplayReason() {
    const std::string x = environment("DISPLAY");
    const std::string wayland = environment("WAYLAND_DISPLAY");
    if (x.empty() && wayland.empty()) {
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    if (!x.empty() && wayland.empty()) {
        if (Display* display = XOpenDisplay(x.c_str())) {
            XCloseDisplay(display);
            return SDL_GetError();
        }
        return "the X display " + x + " named by DISPLAY does not answer";
    }
    return SDL_GetError();
}

} // namespace

int runWindow(const HostOptions& options) {
    guardX11Shutdown();
    KeepAwake::leaveTheSaverAlone();
    preferTheNamedDisplay();
    // Video first, so that a machine without a display hears only about that. With no display
    // named and no driver asked for, SDL is not asked to look: it would find only an offscreen one.
    bool named = !environment("DISPLAY").empty() || !environment("WAYLAND_DISPLAY").empty() ||
                 !environment("SDL_VIDEODRIVER").empty();
    if (!named || SDL_Init(SDL_INIT_VIDEO) != 0 || onlyAnInvisibleDisplay()) {
        std::cerr << "brisalm: no display (" << noDisplayReason() << "); use --headless\n";
        SDL_Quit();
        return 3;
    }
    int code = runSession(options);
    SDL_Quit();
    return code;
}

} // namespace brisalm::app
