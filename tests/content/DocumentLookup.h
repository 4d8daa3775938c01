// Lookups in a packaged document as the runtime's parser reads it, for the content tests.
#pragma once

#include "runtime/anim/Parser.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace brisalm::anim::test {

// The packaged file at `relative` in the build's package folder, parsed; `error` says why not.
inline std::optional<Document> readPackaged(const std::string& relative, std::string& error) {
    std::ifstream in(std::string(BRISALM_PACKAGE_DIR) + "/" + relative, std::ios::binary);
    if (!in) {
        error = relative + " is missing";
        return std::nullopt;
    }
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ParseResult result = parseAnimation(bytes);
    if (!result.ok()) {
        error = relative + ": " + result.error().describe();
        return std::nullopt;
    }
    return std::move(result).document();
}

inline const Symbol& symbolOf(const Document& document, const std::string& name) {
    return document.symbols.at(name);
}

// The clip symbol `name`, or null when `name` is another kind of symbol.
inline const ClipSymbol* clipOf(const Document& document, const std::string& name) {
    return std::get_if<ClipSymbol>(&document.symbols.at(name).body);
}

inline std::vector<const Placement*> namedIn(const ClipSymbol& owner, const std::string& name) {
    std::vector<const Placement*> found;
    for (const Placement& placement : owner.placements) {
        if (placement.name == name) {
            found.push_back(&placement);
        }
    }
    return found;
}

inline std::vector<const Placement*> covering(const ClipSymbol& owner, int frame) {
    std::vector<const Placement*> found;
    for (const Placement& placement : owner.placements) {
        if (placement.from <= frame && frame <= placement.to) {
            found.push_back(&placement);
        }
    }
    return found;
}

inline bool isClassed(const Document& document, const std::string& name, const std::string& className) {
    return symbolOf(document, name).className == className;
}

// Every text that `name` shows on its frames, looking through clips and button up states.
inline void collectTexts(const Document& document, const std::string& name, std::vector<std::string>& out,
                         int levels = 8) {
    const Symbol& symbol = symbolOf(document, name);
    if (const auto* text = std::get_if<TextSymbol>(&symbol.body)) {
        out.push_back(text->text);
    } else if (const auto* button = std::get_if<ButtonSymbol>(&symbol.body); button && levels > 0) {
        collectTexts(document, button->up, out, levels - 1);
    } else if (const auto* clip = std::get_if<ClipSymbol>(&symbol.body); clip && levels > 0) {
        for (const Placement& placement : clip->placements) {
            collectTexts(document, placement.symbol, out, levels - 1);
        }
    }
}

inline std::vector<std::string> textsOf(const Document& document, const std::string& name) {
    std::vector<std::string> out;
    collectTexts(document, name, out);
    return out;
}

} // namespace brisalm::anim::test
