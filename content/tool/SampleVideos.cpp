/*
 * Generates a fixed set of small animation files and a text table of their hashes. For each stem,
 * buildSampleVideo derives a colour, a tone and a pulse from one number and puts the symbols on a
 * single root clip. writeSampleVideos writes that document, reads it back and hashes the bytes
 * found on disk. The table is opened only after the last video has succeeded, so a failure on the
 * way leaves an earlier table as it was.
 */
#include "tool/SampleVideos.h"

#include "runtime/anim/Limits.h"
#include "runtime/io/FileReader.h"
#include "runtime/net/Sha256.h"
#include "tool/DocumentBuilder.h"
#include "tool/WavWriter.h"

#include <cmath>
#include <fstream>
#include <numbers>

namespace brisalm::content {

namespace {

constexpr StageFormat videoStage{320, 240, 30};
// At 30 frames a second the loop lasts 3 seconds, half of characterSeconds.
constexpr int loopFrames = 90;
constexpr int sampleRate = 22050;
// A few hundred KB for a character's video; the About screen's is the long one, several MB.
constexpr double characterSeconds = 6;
constexpr double aboutSeconds = 90;

// A tone whose pitch and pulse differ per stem, so that every video has its own bytes and sound.
std::vector<std::uint8_t> stemSound(int index, double seconds) {
    const auto count = static_cast<std::size_t>(seconds * sampleRate);
    // Semitone steps over two octaves: index 0 gives 220 Hz, 12 gives 440 Hz and 24 is back at
    // 220. The pulse has 5 values, 1.5 to 3.5 a second, so a pair of pitch and pulse returns only
    // after 120 indexes, more than the 0 to 100 in use.
    const double hertz = 220.0 * std::pow(2.0, (index % 24) / 12.0);
    const double pulse = 1.5 + (index % 5) * 0.5;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Stays between 0 and 1, so with the factor 0.3 below no sample passes 0.3 either way.
        const double envelope = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * pulse * t);
        samples[i] = static_cast<float>(0.3 * envelope * std::sin(2 * std::numbers::pi * hertz * t));
    }
    return encodeMonoWav(samples, sampleRate);
}

std::string colourOf(int index) {
    static constexpr const char* palette[] = {"#2E7D32", "#1565C0", "#AD1457",
                                              "#EF6C00", "#6A1B9A", "#00838F"};
    // Colours repeat every 6 indexes, so 1 and 7 share one. A negative index would give a negative
    // remainder and read outside the table.
    return palette[index % 6];
}

constexpr const char* digestTableName = "digests.txt";

// "001" to "100", then "AboutUs".
std::vector<std::string> videoStems() {
    std::vector<std::string> stems;
    for (int n = 1; n <= 100; ++n) {
        std::string stem = std::to_string(n);
        // Pads to three digits, 7 to "007". The count is unsigned, so the number may not have more
        // than three digits.
        stems.push_back(std::string(3 - stem.size(), '0') + stem);
    }
    stems.emplace_back("AboutUs");
    return stems;
}

Json buildSampleVideo(const std::string& stem) {
    const bool about = stem == "AboutUs";
    // "AboutUs" is told apart first because std::stoi throws on text that doesn't start with a
    // number; "007" reads as 7. Index 0 belongs to the About video alone, since the numbered stems
    // start at 1.
    const int index = about ? 0 : std::stoi(stem);
    DocumentBuilder document(videoStage);
    const auto background = document.add(
        "Background", ShapeBuilder().fill(colourOf(index)).rect(0, 0, videoStage.width, videoStage.height));
    const auto ball = document.add("Ball", ShapeBuilder().fill("#FFFFFF").circle(0, 0, 24));
    const auto label = document.add("Label", TextSpec{.text = about ? "Brisalm" : stem,
                                                      .size = 36,
                                                      .colour = "#FFFFFF",
                                                      .align = Align::Center,
                                                      .width = videoStage.width});
    const auto sound = document.addSound("Sound", stemSound(index, about ? aboutSeconds : characterSeconds));

    ClipBuilder root(loopFrames);
    root.place(background, 1, {1, loopFrames});
    // The ball ends where it began, so the loop restarts without a jump. With radius 24 its edges
    // run from 16 to 304, inside the 320 wide stage.
    root.place({.symbol = ball,
                .depth = 2,
                .span = {1, loopFrames},
                .keys = {{.frame = 1, .x = 40, .y = 170},
                         {.frame = loopFrames / 2, .x = 280, .y = 170},
                         {.frame = loopFrames, .x = 40, .y = 170}}});
    root.place(label, 3, {1, loopFrames}, 0, 40);
    root.sound(1, sound);
    return document.document(document.add("Video", root));
}

} // namespace

WriteResult writeSampleVideos(const std::filesystem::path& folder) {
    std::string table;
    for (const auto& stem : videoStems()) {
        const auto file = folder / "Tavenor" / ("video_" + stem + ".anim");
        if (auto result = writeAnimationFile(buildSampleVideo(stem), file);
            result.status != WriteStatus::Written) {
            return result;
        }
        // The digest of the file as written, which is what the server serves.
        const auto written = io::readFile(file, anim::limits::maxInputBytes);
        if (!written.ok()) {
            return {WriteStatus::IoFailed, "cannot read back " + file.string()};
        }
        table += net::toHex(net::sha256(written.bytes())) + "  " + file.filename().string() + "\n";
    }
    std::ofstream out(folder / digestTableName, std::ios::binary | std::ios::trunc);
    out << table;
    // A stream that failed to open or to write is already in a failed state, so this one test
    // covers opening, writing and flushing.
    if (!out.flush()) {
        return {WriteStatus::IoFailed, "cannot write " + (folder / digestTableName).string()};
    }
    return {};
}

} // namespace brisalm::content
