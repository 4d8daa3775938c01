// The window host: the cost of one shown frame without vsync (tick, render, texture upload,
// present) on a menu-like scene at scale 1, against the 33.3 ms budget of a 30 fps frame, beside
// the render alone; and the CPU that an idle brisalm window takes, as a share of one core. Each
// runs on the scene as it is (a spinner turns every frame: every frame is uploaded) and at rest
// (its root stopped: the picture never changes, so the host only compares it).
//
// The frame benchmark uses the X display of DISPLAY, or SDL's offscreen driver without one. The
// idle measurement runs the real brisalm program at scale 1 for 10 s and needs an X display
// (xvfb-run -a).
#include "app/HostSession.h"
#include "app/WindowHost.h"
#include "runtime/media/SilentMixer.h"
#include "runtime/render/Renderer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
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

void BM_WindowIdleCpu(benchmark::State& state, Scene scene) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs an X display: run under xvfb-run -a");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    constexpr auto settle = std::chrono::seconds(2);
    constexpr auto measured = std::chrono::seconds(10);
    double percent = 0;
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
        double before = cpuSeconds(pid);
        std::this_thread::sleep_for(measured);
        double after = cpuSeconds(pid);
        kill(pid, SIGTERM); // SDL turns it into a quit: the window host exits cleanly
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("brisalm did not run and exit cleanly");
            return;
        }
        percent = (after - before) / std::chrono::duration<double>(measured).count() * 100;
    }
    state.counters["cpu_percent_of_core"] = percent;
}
BENCHMARK_CAPTURE(BM_WindowIdleCpu, moving, Scene::Moving)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowIdleCpu, at_rest, Scene::AtRest)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
