// Parse throughput of the animation-file parser on a package-sized CBOR file (about 1 MiB): many
// shape symbols with paths of every command, clips placing them with tweens, labels and actions,
// text fields, and one bitmap blob.
#include "runtime/anim/Parser.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// A PNG signature and IHDR chunk for 256 x 256 pixels, followed by `size` bytes of filler.
std::vector<std::uint8_t> bitmapBlob(std::size_t size) {
    // The list ends one byte short of a whole IHDR chunk: it holds 32 bytes, of which the last
    // three are zeros of the chunk's checksum field.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,
                                     13,   'I', 'H', 'D', 'R',  0,    0,    1,    0, 0, 0,
                                     1,    0,   8,   6,   0,    0,    0,    0,    0, 0};
    // This is the 33rd byte and closes the header: 8 of signature, then 4 of length, 4 of type, 13
    // of data and 4 of checksum.
    png.push_back(0);
    // The loop tests the whole length, so the header counts towards `size`; a `size` of 33 or less
    // adds no filler.
    for (std::size_t i = 0; png.size() < size; ++i) {
        // The cast keeps the low eight bits: i = 0, 1, 2 give 7, 138, 13. As 131 is odd, all 256
        // byte values occur before the pattern repeats.
        png.push_back(static_cast<std::uint8_t>(i * 131 + 7));
    }
    return png;
}

// Each path gets 16 commands: one M, six pairs of L and Q, then R, RR and E. The numbers depend on
// `index`, so shapes differ in content but not in structure.
Json shape(int index) {
    Json paths = Json::array();
    for (int p = 0; p < 4; ++p) {
        Json commands = {{"M", index * 0.5, p * 1.25}};
        for (int c = 0; c < 6; ++c) {
            double v = index + p * 3.5 + c * 0.75;
            commands.push_back({"L", v, v + 1.5});
            commands.push_back({"Q", v, v * 0.5, v + 2.25, v - 1.0});
        }
        commands.push_back({"R", 0, 0, index + 10.5, p + 20.25});
        commands.push_back({"RR", 1, 2, 30.5, 40.5, 4, 4});
        commands.push_back({"E", 3, 4, 12.5, 8.25});
        paths.push_back({{"fill", "#1E90FF"},
                         {"line", {{"width", 1.5}, {"colour", "#00000080"}}},
                         {"commands", commands}});
    }
    return {{"kind", "shape"}, {"paths", paths}};
}

// Shape numbers run on from clip to clip and wrap at `shapes`. With 400 shapes, clip 19 ends at
// Shape399 and clip 20 starts again at Shape0, so 100 clips place each shape five times.
Json clip(int index, int shapes) {
    Json placements = Json::array();
    for (int p = 0; p < 20; ++p) {
        // The first key falls on the placement's own `from` frame: p = 13 gives 4 for both, and
        // the second key is at the clip's last frame, 30.
        placements.push_back(
            {{"symbol", "Shape" + std::to_string((index * 20 + p) % shapes)},
             {"name", "part" + std::to_string(p)},
             {"depth", p},
             {"from", 1 + p % 10},
             {"keys",
              {{{"frame", 1 + p % 10}, {"x", p * 2.5}, {"y", index * 1.5}, {"alpha", 0.5}},
               {{"frame", 30}, {"x", p * 2.5 + 100}, {"rotation", 45.5}, {"scaleX", 1.5}}}}});
    }
    return {{"kind", "clip"},
            {"class", "Family"},
            {"param", index},
            {"frames", 30},
            {"labels", {{"start", 1}, {"end", 30}}},
            {"placements", placements},
            {"actions",
             {{"30", {{{"op", "gotoAndPlay"}, {"label", "start"}}}}, {"15", {{{"op", "parentNextFrame"}}}}}}};
}

std::vector<std::uint8_t> packageFile() {
    constexpr int shapes = 400;
    constexpr int clips = 100;
    Json symbols = Json::object();
    for (int i = 0; i < shapes; ++i) {
        symbols["Shape" + std::to_string(i)] = shape(i);
    }
    Json rootPlacements = Json::array();
    for (int i = 0; i < clips; ++i) {
        symbols["Clip" + std::to_string(i)] = clip(i, shapes);
        // Each clip occupies one root frame: clip 0 frame 1, clip 99 frame 100, which is the
        // `frames` value of Main.
        rootPlacements.push_back(
            {{"symbol", "Clip" + std::to_string(i)}, {"depth", i}, {"from", i + 1}, {"to", i + 1}});
        symbols["Text" + std::to_string(i)] = {{"kind", "text"},
                                               {"text", "Caption number " + std::to_string(i)},
                                               {"size", 18},
                                               {"align", "center"}};
    }
    rootPlacements.push_back({{"symbol", "Picture"}, {"depth", 1000}});
    // Json::binary makes the blob a CBOR byte string; a plain vector would become an array of
    // 204800 numbers.
    symbols["Picture"] = {{"kind", "bitmap"}, {"png", Json::binary(bitmapBlob(200 * 1024))}};
    symbols["Main"] = {{"kind", "clip"}, {"frames", clips}, {"placements", rootPlacements}};
    Json document = {{"format", "brisalm-anim"}, {"version", 1}, {"root", "Main"}, {"symbols", symbols}};
    return Json::to_cbor(document);
}

void parseCborPackage(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count.
    static const std::vector<std::uint8_t> file = packageFile();
    // One untimed parse first, so that a generator out of step with the parser reports an error
    // instead of the speed of a failing parse.
    if (!brisalm::anim::parseAnimation(file).ok()) {
        state.SkipWithError("the generated file does not parse");
        return;
    }
    for (auto _ : state) {
        // The result dies at the end of each pass, so freeing it is part of the measured time.
        auto result = brisalm::anim::parseAnimation(file);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.counters["fileBytes"] = static_cast<double>(file.size());
}
BENCHMARK(parseCborPackage)->Unit(benchmark::kMillisecond);

} // namespace
