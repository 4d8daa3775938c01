#include "tool/SignPopup.h"

#include "tool/CharacterTable.h"
#include "tool/Layers.h"

namespace brisalm::content {

namespace {

constexpr int frames = 1 + CharacterTable::count; // the rest frame, then one per character

} // namespace

void placeSignPopup(Widgets& kit, ClipBuilder& root, Span span) {
    ClipBuilder popup(frames);
    popup.stopped();
    root.place({.symbol = kit.document().add("CharacterSign", popup),
                .name = "characterSign",
                .depth = layers::signPopup,
                .span = span});
}

} // namespace brisalm::content
