// brisalm-content: writes the app's package from the character table.
//
//   brisalm-content --characters FILE --out FOLDER [--json]
//   brisalm-content --videos FOLDER
//
// FILE is the character table (content/data/characters.json). FOLDER receives main.anim,
// images/image_NNN.anim and text/text_NNN.anim, the CBOR files the app reads, and icon.png; --json
// also writes FOLDER/main.json, the main file as readable JSON. Exits 0 when written, 1 when the
// table is refused, a character's name or text does not fit its box, the runtime's parser refuses
// a document or a file cannot be written, 2 on a usage error.
// --videos writes the demo content server's sample videos and their digest table instead.
#include "tool/CharacterTable.h"
#include "tool/Package.h"
#include "tool/SampleVideos.h"

#include <iostream>
#include <optional>
#include <string_view>

namespace {

constexpr int usageError = 2;

struct Arguments {
    std::filesystem::path characters;
    std::filesystem::path out;
    std::filesystem::path videos;
    brisalm::content::JsonCopy json = brisalm::content::JsonCopy::No;
};

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--json") {
            arguments.json = brisalm::content::JsonCopy::Yes;
        } else if (argument == "--out" && i + 1 < argc) {
            arguments.out = argv[++i];
        } else if (argument == "--videos" && i + 1 < argc) {
            arguments.videos = argv[++i];
        } else if (argument == "--characters" && i + 1 < argc) {
            arguments.characters = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (arguments.videos.empty() == (arguments.out.empty() || arguments.characters.empty())) {
        return std::nullopt;
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    const auto arguments = parseArguments(argc, argv);
    if (!arguments) {
        std::cerr << "usage: brisalm-content --characters FILE --out FOLDER [--json]\n"
                     "       brisalm-content --videos FOLDER\n";
        return usageError;
    }
    if (!arguments->videos.empty()) {
        const auto written = brisalm::content::writeSampleVideos(arguments->videos);
        if (written.status != brisalm::content::WriteStatus::Written) {
            std::cerr << "brisalm-content: " << written.message << '\n';
            return 1;
        }
        return 0;
    }
    const auto table = brisalm::content::readCharacterTable(arguments->characters);
    if (!table.table) {
        std::cerr << "brisalm-content: " << table.error << '\n';
        return 1;
    }
    const auto result = brisalm::content::writePackage(*table.table, arguments->out, arguments->json);
    if (result.status != brisalm::content::WriteStatus::Written) {
        std::cerr << "brisalm-content: " << result.message << '\n';
        return 1;
    }
    return 0;
}
