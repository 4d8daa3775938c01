// Character page entry and the text view: what a user waits for between a tap and the picture.
#include "app/HeadlessDriver.h"
#include "pages/Pane.h"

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

BENCHMARK(BM_PageEntry)->Arg(7)->Arg(largestCharacter("images", "image_"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTextView)->Arg(7)->Arg(largestCharacter("text", "text_"))->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brisalm
