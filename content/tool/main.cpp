// brisalm-content: writes the app's packaged main file.
//
//   brisalm-content --out FOLDER [--json]
//
// FOLDER/main.anim is the CBOR the app reads; --json also writes FOLDER/main.json, the same
// document as readable JSON. Exits 0 when written, 1 when the runtime's parser refuses the
// document or a file cannot be written, 2 on a usage error.
#include "tool/PackageWriter.h"
#include "tool/RootTimeline.h"

#include <iostream>
#include <optional>
#include <string_view>

namespace {

constexpr int usageError = 2;

struct Arguments {
    std::filesystem::path out;
    brisalm::content::JsonCopy json = brisalm::content::JsonCopy::No;
};

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments arguments;
    bool haveOut = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--json") {
            arguments.json = brisalm::content::JsonCopy::Yes;
        } else if (argument == "--out" && i + 1 < argc) {
            arguments.out = argv[++i];
            haveOut = true;
        } else {
            return std::nullopt;
        }
    }
    return haveOut ? std::optional(arguments) : std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    const auto arguments = parseArguments(argc, argv);
    if (!arguments) {
        std::cerr << "usage: brisalm-content --out FOLDER [--json]\n";
        return usageError;
    }
    const auto result =
        brisalm::content::writeMainFile(brisalm::content::buildMainFile(), arguments->out, arguments->json);
    if (result.status != brisalm::content::WriteStatus::Written) {
        std::cerr << "brisalm-content: " << result.message << '\n';
        return 1;
    }
    return 0;
}
