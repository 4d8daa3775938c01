// Character page entry and the text view: what a user waits for between a tap and the picture.
#include "app/HeadlessDriver.h"
#include "pages/Pane.h"
#include "runtime/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace brisalm {
namespace {

namespace fs = std::filesystem;

// The character whose packaged file in `folder` is the largest.
int largestCharacter(const std::string& folder, const std::string& prefix) {
    int best = 1;
    std::uintmax_t bestSize = 0;
    for (int n = 1; n <= 100; ++n) {
        fs::path file = fs::path(BRISALM_PACKAGE_DIR) / folder / (prefix + pages::mediaStem(n) + ".anim");
        std::error_code error;
        auto size = fs::file_size(file, error);
        if (!error && size > bestSize) {
            best = n;
            bestSize = size;
        }
    }
    return best;
}

struct App {
    app::HeadlessDriver driver{{BRISALM_PACKAGE_DIR, ""}};
    App() {
        driver.start();
        driver.tick(93); // the main screen
        driver.root()->gotoAndStop("alef");
    }
    // Enters page n and runs the loop until its picture file is read, parsed and shown.
    void enterPage(int n) {
        driver.root()->gotoAndStop("cb" + std::to_string(n));
        driver.advance(0);
    }
};

void BM_PageEntry(benchmark::State& state) {
    App app;
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        app.enterPage(n);
        state.PauseTiming();
        app.driver.root()->gotoAndStop("alef");
        state.ResumeTiming();
    }
    state.SetLabel("character " + std::to_string(n));
}

void BM_OpenTextView(benchmark::State& state) {
    App app;
    int n = static_cast<int>(state.range(0));
    app.enterPage(n);
    for (auto _ : state) {
        app.driver.tapNamed("ti.txt");
        app.driver.advance(0);
        state.PauseTiming();
        app.driver.tapNamed("ti.image");
        app.driver.advance(0);
        state.ResumeTiming();
    }
    state.SetLabel("character " + std::to_string(n));
}

// The character shown on the alef page (not scrolled out of sight) whose picture file is the
// largest.
int largestOnAlefPage(app::HeadlessDriver& driver) {
    int best = 0;
    std::uintmax_t bestSize = 0;
    for (int n = 1; n <= 100; ++n) {
        fs::path file = fs::path(BRISALM_PACKAGE_DIR) / "images" / ("image_" + pages::mediaStem(n) + ".anim");
        std::error_code error;
        auto size = fs::file_size(file, error);
        auto entry = driver.find("cb" + std::to_string(n));
        Point centre = entry ? app::HeadlessDriver::centreOf(*entry) : Point{-1, -1};
        bool shown = centre.x > 0 && centre.x < 480 && centre.y > 0 && centre.y < 800;
        if (!error && size > bestSize && shown) {
            best = n;
            bestSize = size;
        }
    }
    return best;
}

// A tap on a character entry of the letter page through the real input path, until the page's
// picture is drawn as the window host draws it; the argument is the scale.
void BM_TapToPicture(benchmark::State& state) {
    App app;
    Renderer renderer(480, 800, static_cast<double>(state.range(0)));
    app.driver.advance(0);
    int n = largestOnAlefPage(app.driver);
    std::string entry = "cb" + std::to_string(n);
    for (auto _ : state) {
        state.PauseTiming();
        app.driver.root()->gotoAndStop("alef");
        app.driver.tick(2); // the entries' handlers are wired on the page's own frames
        renderer.renderChanges(app.driver.stage());
        state.ResumeTiming();
        app.driver.tapNamed(entry);
        app.driver.advance(0);
        renderer.renderChanges(app.driver.stage());
        state.PauseTiming();
        if (app.driver.root()->currentLabel() == std::optional<std::string>("alef")) {
            state.SkipWithError("the tap opened no page");
            return;
        }
        state.ResumeTiming();
    }
    state.SetLabel("character " + std::to_string(n));
}

// The frame of a character page's picture step (its scene moves to the next pose), drawn as the
// window host draws it, at scale 1; the frames between steps are drawn untimed.
void BM_PictureStepFrame(benchmark::State& state) {
    App app;
    app.enterPage(1);
    Renderer renderer(480, 800, 1);
    renderer.renderChanges(app.driver.stage());
    auto scene = std::dynamic_pointer_cast<Clip>(app.driver.find("scene"));
    if (!scene) {
        state.SkipWithError("no picture scene");
        return;
    }
    double rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int pose = scene->currentFrame();
        for (app.driver.tick(); scene->currentFrame() == pose; app.driver.tick()) {
            renderer.renderChanges(app.driver.stage());
        }
        state.ResumeTiming();
        rows += renderer.renderChanges(app.driver.stage()).height;
    }
    state.counters["redrawn_share"] = rows / static_cast<double>(state.iterations()) / renderer.pixelHeight();
}

// One frame tick of a character page at rest (its picture played through, its clips and the video
// item's hidden spinner ticking), and what the window host then draws: nothing unless the display
// revision moved, else only what changed.
void BM_CharacterPageIdleTick(benchmark::State& state) {
    App app;
    app.enterPage(1);
    app.driver.tick(600);
    Renderer renderer(480, 800, 1);
    renderer.renderChanges(app.driver.stage());
    unsigned long shown = displayRevision();
    double drawn = 0;
    for (auto _ : state) {
        app.driver.tick();
        if (displayRevision() != shown) {
            shown = displayRevision();
            drawn += 1;
            renderer.renderChanges(app.driver.stage());
        }
    }
    state.counters["drawn_share"] = drawn / static_cast<double>(state.iterations());
}

// One hit test at an entry's centre: on the letter screen, and on a letter page.
void BM_HitTest(benchmark::State& state) {
    App app;
    bool letterScreen = state.range(0) == 0;
    if (letterScreen) {
        app.driver.root()->gotoAndStop(3); // the letter screen
        app.driver.advance(0);
    }
    const char* target = letterScreen ? "alef_btn" : "cb1";
    auto object = app.driver.find(target);
    if (!object) {
        state.SkipWithError("no target");
        return;
    }
    Point at = app::HeadlessDriver::centreOf(*object);
    for (auto _ : state) {
        benchmark::DoNotOptimize(app.driver.stage().targetAt(at));
    }
    state.SetLabel(letterScreen ? "letter screen" : "letter page");
}

BENCHMARK(BM_PictureStepFrame)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_CharacterPageIdleTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapToPicture)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitTest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageEntry)->Arg(7)->Arg(largestCharacter("images", "image_"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTextView)->Arg(7)->Arg(largestCharacter("text", "text_"))->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brisalm
