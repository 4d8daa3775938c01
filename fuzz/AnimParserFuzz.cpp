// Feeds arbitrary bytes to the animation-file parser. Besides the sanitizers' checks (no crash,
// no read past the input, no leak, no undefined behaviour), every accepted Document is checked
// against the promises of Document.h, so that a validation gap is found as well as a crash.
#include "runtime/anim/Limits.h"
#include "runtime/anim/Parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace brisalm::anim;

// Calls abort directly instead of using assert, so the checks also work in builds with NDEBUG, and
// libFuzzer reports a broken promise as a crash with its input.
void require(bool promise) {
    if (!promise) {
        std::abort();
    }
}

// Returns false for a missing name as well as for another kind. A positive check therefore proves
// that the symbol exists, but a negated one does not, which is why checkClip pairs it with exists.
template <class Kind> bool isKind(const Document& document, const std::string& name) {
    auto found = document.symbols.find(name);
    return found != document.symbols.end() && std::holds_alternative<Kind>(found->second.body);
}

bool exists(const Document& document, const std::string& name) {
    return document.symbols.count(name) != 0;
}

void checkClip(const Document& document, const ClipSymbol& clip) {
    require(clip.frames >= 1 && clip.frames <= limits::maxFrames);
    for (const auto& [label, frame] : clip.labels) {
        require(frame >= 1 && frame <= clip.frames);
    }
    for (const Placement& placement : clip.placements) {
        require(exists(document, placement.symbol) && !isKind<SoundSymbol>(document, placement.symbol));
        require(1 <= placement.from && placement.from <= placement.to && placement.to <= clip.frames);
        require(!placement.keyframes.empty());
        // Starting one before the span lets the first key fall on `from` itself, while later keys
        // must strictly increase: with from = 3, keys at 3 and 7 pass, but 3 and 3 fail. An alpha
        // that is NaN fails too, as both comparisons are false.
        int previous = placement.from - 1;
        for (const Keyframe& key : placement.keyframes) {
            require(key.frame > previous && key.frame <= placement.to && key.alpha >= 0 && key.alpha <= 1);
            previous = key.frame;
        }
    }
    for (const auto& [frame, actions] : clip.actions) {
        require(frame >= 1 && frame <= clip.frames && actions.size() <= limits::maxActionsPerFrame);
    }
    for (const FrameSound& sound : clip.sounds) {
        require(sound.frame >= 1 && sound.frame <= clip.frames && isKind<SoundSymbol>(document, sound.sound));
    }
}

void checkDocument(const Document& document) {
    require(isKind<ClipSymbol>(document, document.root));
    for (const auto& [name, symbol] : document.symbols) {
        if (const auto* clip = std::get_if<ClipSymbol>(&symbol.body)) {
            checkClip(document, *clip);
        } else if (const auto* bitmap = std::get_if<BitmapSymbol>(&symbol.body)) {
            require(bitmap->png != nullptr && bitmap->width >= 1 && bitmap->height >= 1);
        } else if (const auto* sound = std::get_if<SoundSymbol>(&symbol.body)) {
            require(sound->wav != nullptr);
        } else if (const auto* button = std::get_if<ButtonSymbol>(&symbol.body)) {
            // The down and hit states are optional, so their names are looked up only when given.
            require(exists(document, button->up) && (!button->down || exists(document, *button->down)) &&
                    (!button->hit || exists(document, *button->hit)));
        }
    }
}

} // namespace

// A refused input is a normal result and ends quietly; the document is read only after ok().
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ParseResult result = parseAnimation({data, size});
    if (result.ok()) {
        checkDocument(result.document());
    }
    return 0;
}
