// The window host: the cost of one shown frame without vsync (tick, render, texture upload,
// present) on a menu-like scene at scale 1, against the 33.3 ms budget of a 30 fps frame, beside
// the render alone; and the CPU that an idle brisalm window takes, as a share of one core, and its
// wake-ups (context switches of all its threads) a second. Each runs on the scene as it is (a
// spinner turns every frame: every frame is uploaded) and at rest (its root stopped: nothing
// plays, so the window sleeps until input).
//
// Then the app itself, in a fresh process of this program each time: the time from starting the
// process to its first frame shown, the resident memory on the main screen, and the CPU and the
// wake-ups (context switches of all its threads) of the idle window on the main screen and on a
// character page.
//
// The frame benchmark uses the X display of DISPLAY, or SDL's offscreen driver without one. The
// idle measurements run for 10 s and, like the app's, need an X display (xvfb-run -a).
#include "app/HostSession.h"
#include "app/WindowHost.h"
#include "runtime/display/Clip.h"
#include "runtime/media/SdlMixer.h"
#include "runtime/media/SilentMixer.h"
#include "runtime/platform/Application.h"
#include "runtime/render/Renderer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace brisalm;
using Clock = std::chrono::steady_clock;

constexpr double frameBudgetMs = 1000.0 / 30;
enum class Scene { Moving, AtRest };

// The menu scene, or a copy of it whose root rests at frame 1.
std::string scenePath(Scene scene) {
    if (scene == Scene::Moving) {
        return BRISALM_SCENE;
    }
    static const std::string atRest = [] {
        std::ifstream in(BRISALM_SCENE);
        auto document = nlohmann::json::parse(in);
        document["symbols"][document["root"].get<std::string>()]["stopped"] = true;
        auto path = std::filesystem::temp_directory_path() / "brisalm_bench_scene_at_rest.json";
        std::ofstream(path) << document.dump();
        return path.string();
    }();
    return atRest;
}

std::unique_ptr<app::HostSession> startScene(benchmark::State& state, Scene scene) {
    auto session =
        std::make_unique<app::HostSession>(ClockKind::Virtual, app::SessionOptions{{}, scenePath(scene)},
                                           std::make_shared<media::SilentMixer>());
    if (!session->start()) {
        state.SkipWithError(session->error().c_str());
        return nullptr;
    }
    return session;
}

double elapsedMs(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void reportMedian(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) {
        return;
    }
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["budget_ratio"] = median / frameBudgetMs;
}

void BM_WindowHostFrame(benchmark::State& state, Scene scene) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (std::getenv("DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    auto session = startScene(state, scene);
    if (!session) {
        return;
    }
    std::string error;
    auto host = app::WindowHost::open(*session, 1.0, app::VSync::Off, error);
    if (!host) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = Clock::now();
        session->stage().tick();
        host->present();
        ms.push_back(elapsedMs(start));
    }
    reportMedian(state, ms);
}
BENCHMARK_CAPTURE(BM_WindowHostFrame, moving, Scene::Moving)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_WindowHostFrame, at_rest, Scene::AtRest)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same ticks and renders without the window: what the host adds is the difference.
void BM_WindowHostRenderOnly(benchmark::State& state) {
    auto session = startScene(state, Scene::Moving);
    if (!session) {
        return;
    }
    Renderer renderer(session->stage().settings().width, session->stage().settings().height, 1.0);
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = Clock::now();
        session->stage().tick();
        renderer.render(session->stage());
        ms.push_back(elapsedMs(start));
    }
    reportMedian(state, ms);
}
BENCHMARK(BM_WindowHostRenderOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// utime + stime of a process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) {
            utime = std::stoull(field);
        } else if (i == 15) {
            stime = std::stoull(field);
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Context switches of all the threads of a process ("/proc/self" or "/proc/<pid>") so far,
// voluntary or not: each is a wake-up. A thread that ends takes its count with it; the idle
// window's threads last.
double wakeups(const std::string& process) {
    double total = 0;
    for (const auto& task : std::filesystem::directory_iterator(process + "/task")) {
        std::ifstream in(task.path() / "status");
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                total += std::stod(line.substr(line.find(':') + 1));
            }
        }
    }
    return total;
}

void BM_WindowIdleCpu(benchmark::State& state, Scene scene) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs an X display: run under xvfb-run -a");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    constexpr auto settle = std::chrono::seconds(2);
    constexpr auto measured = std::chrono::seconds(10);
    double percent = 0, wakeupsPerS = 0;
    for (auto _ : state) {
        std::string program = BRISALM_BINARY, mainOption = "--main", file = scenePath(scene);
        std::string scaleOption = "--scale", scale = "1";
        char* argv[] = {program.data(),     mainOption.data(), file.data(),
                        scaleOption.data(), scale.data(),      nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start brisalm");
            return;
        }
        std::this_thread::sleep_for(settle); // past loading and the first frames
        const std::string process = "/proc/" + std::to_string(pid);
        double before = cpuSeconds(pid), wakeupsBefore = wakeups(process);
        std::this_thread::sleep_for(measured);
        double after = cpuSeconds(pid), wakeupsAfter = wakeups(process);
        kill(pid, SIGTERM); // SDL turns it into a quit: the window host exits cleanly
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("brisalm did not run and exit cleanly");
            return;
        }
        const double seconds = std::chrono::duration<double>(measured).count();
        percent = (after - before) / seconds * 100;
        wakeupsPerS = (wakeupsAfter - wakeupsBefore) / seconds;
    }
    state.counters["cpu_percent_of_core"] = percent;
    state.counters["wakeups_per_s"] = wakeupsPerS;
}
BENCHMARK_CAPTURE(BM_WindowIdleCpu, moving, Scene::Moving)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowIdleCpu, at_rest, Scene::AtRest)->Iterations(1)->Unit(benchmark::kSecond);

// The app in a process of its own, started by the benchmarks below as `--app-child MODE`.
// Prints its figures on one line: for "first-frame", the monotonic time in ns at which the first
// frame was shown; for "memory", the resident kB on the main screen; for "idle-main" and
// "idle-page", over 10 s of the idle window, its CPU as a percentage of one core and its wake-ups
// a second.
namespace child {

std::int64_t monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

long residentKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

double cpuSecondsOfSelf() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int run(const std::string& mode) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bool idle = mode.rfind("idle-", 0) == 0;
    app::HostSession session(idle ? ClockKind::Monotonic : ClockKind::Virtual, {BRISALM_PACKAGE_DIR, ""},
                             media::openAudioMixer());
    std::string error;
    std::unique_ptr<app::WindowHost> host;
    if (!session.start() || !(host = app::WindowHost::open(session, 1.0, app::VSync::On, error))) {
        return 1;
    }
    host->present();
    std::int64_t shown = monotonicNs();
    Stage& stage = session.stage();
    for (int i = 0; i < 93; ++i) { // to the main screen, as fast as it draws
        stage.tick();
        host->present();
    }
    if (mode == "first-frame") {
        std::printf("%lld\n", static_cast<long long>(shown));
    } else if (mode == "memory") {
        std::printf("%ld\n", residentKb());
    } else {
        if (mode == "idle-page") {
            session.root()->gotoAndStop("cb1");
        }
        double cpuBefore = 0, wakeupsBefore = 0;
        session.scheduler().after(3000, [&] {
            cpuBefore = cpuSecondsOfSelf();
            wakeupsBefore = wakeups("/proc/self");
        });
        session.scheduler().after(13000, [&] {
            std::printf("%.3f %.1f\n", (cpuSecondsOfSelf() - cpuBefore) / 10 * 100,
                        (wakeups("/proc/self") - wakeupsBefore) / 10);
            stage.application().exit();
        });
        host->run();
    }
    std::fflush(stdout);
    return 0;
}

} // namespace child

// Starts this program as `--app-child mode` and reads the figures it prints; none on failure.
std::vector<double> runChild(const char* mode, std::int64_t* startedNs = nullptr) {
    std::string program = "/proc/self/exe", option = "--app-child", modeArg = mode;
    char* argv[] = {program.data(), option.data(), modeArg.data(), nullptr};
    int out[2];
    if (pipe(out) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (startedNs) {
        *startedNs = child::monotonicNs();
    }
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        text.empty()) {
        return {};
    }
    std::istringstream figures(text);
    std::vector<double> read;
    for (double figure = 0; figures >> figure;) {
        read.push_back(figure);
    }
    return read;
}

bool needsDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs an X display: run under xvfb-run -a");
        return false;
    }
    return true;
}

void BM_AppStartToFirstFrame(benchmark::State& state) {
    if (!needsDisplay(state)) {
        return;
    }
    for (auto _ : state) {
        std::int64_t started = 0;
        auto shown = runChild("first-frame", &started);
        if (shown.empty()) {
            state.SkipWithError("the app did not start");
            return;
        }
        state.SetIterationTime((shown[0] - static_cast<double>(started)) / 1e9);
    }
}
BENCHMARK(BM_AppStartToFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AppMemoryOnMainScreen(benchmark::State& state) {
    if (!needsDisplay(state)) {
        return;
    }
    std::vector<double> kb;
    for (auto _ : state) {
        kb = runChild("memory");
    }
    if (kb.empty()) {
        state.SkipWithError("the app did not start");
        return;
    }
    state.counters["resident_mb"] = kb[0] / 1024;
}
BENCHMARK(BM_AppMemoryOnMainScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AppIdleCpu(benchmark::State& state, const char* mode) {
    if (!needsDisplay(state)) {
        return;
    }
    std::vector<double> figures;
    for (auto _ : state) {
        figures = runChild(mode);
    }
    if (figures.size() != 2) {
        state.SkipWithError("the app did not run");
        return;
    }
    state.counters["cpu_percent_of_core"] = figures[0];
    state.counters["wakeups_per_s"] = figures[1];
}
BENCHMARK_CAPTURE(BM_AppIdleCpu, main_screen, "idle-main")
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_AppIdleCpu, character_page, "idle-page")
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--app-child") {
        return child::run(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
