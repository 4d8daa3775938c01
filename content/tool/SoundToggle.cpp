/*
 * Builds a two-frame clip with one button per frame and returns its symbol name; later calls on
 * the same document find the symbol by name and add nothing.
 */
#include "tool/SoundToggle.h"

#include "tool/Geometry.h"
#include "tool/Looks.h"

namespace brisalm::content {

namespace {

constexpr const char* symbolName = "SoundToggle";
constexpr double iconScale = 1.25;

} // namespace

std::string soundToggle(Widgets& kit) {
    DocumentBuilder& document = kit.document();
    if (document.has(symbolName)) {
        return symbolName;
    }
    const double size = geometry::roundButtonSize;
    ClipBuilder clip(2);
    clip.className("SoundToggle");
    // Both buttons share size, icon scale, depth and position, so changing frame swaps them in
    // place, and their one-frame spans never overlap.
    clip.place(
        {.symbol = kit.roundButton("SoundOffButton", Icon::SpeakerMuted, looks::primary, size, iconScale),
         .name = "muteSound",
         .depth = 1,
         .span = {1, 1}});
    clip.place({.symbol = kit.roundButton("SoundOnButton", Icon::SpeakerOn, looks::accent, size, iconScale),
                .name = "playSound",
                .depth = 1,
                .span = {2, 2}});
    return document.add(symbolName, clip);
}

} // namespace brisalm::content
