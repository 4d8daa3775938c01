/*
 * Collects the symbols of one animation as JSON objects keyed by name and wraps them in the
 * finished document. Shapes, texts, clips, sounds and buttons are turned into JSON and stored
 * through put, which hands the name back for use in placements. A button given as layers first
 * becomes two one-frame clips. document() copies the table as it stands, so call it after the last
 * symbol is added.
 */
#include "tool/DocumentBuilder.h"

#include <cassert>

namespace brisalm::content {

namespace {

constexpr const char* formatName = "brisalm-anim";
constexpr int formatVersion = 1;

const char* alignName(Align align) {
    switch (align) {
    case Align::Left:
        return "left";
    case Align::Center:
        return "center";
    case Align::Right:
        break;
    }
    return "right";
}

} // namespace

DocumentBuilder::DocumentBuilder(StageFormat stage) : m_stage(stage) {}

std::string DocumentBuilder::put(std::string name, Json symbol) {
    // The assignment below would replace an earlier symbol of the same name, so a name must be new
    // here.
    assert(!has(name) && "symbol names are unique");
    m_symbols[name] = std::move(symbol);
    return name;
}

std::string DocumentBuilder::add(std::string name, const ShapeBuilder& shape) {
    return put(std::move(name), shape.toJson());
}

std::string DocumentBuilder::add(std::string name, const TextSpec& text) {
    // A height of zero or less means that none was given, and the box height is worked out from
    // font and size.
    const double height = text.height > 0 ? text.height : typography::boxHeight(text.font, text.size);
    Json out = {{"kind", "text"},     {"text", text.text},     {"font", text.font},
                {"size", text.size},  {"colour", text.colour}, {"align", alignName(text.align)},
                {"direction", "rtl"}, {"width", text.width},   {"height", height}};
    if (text.weight == Weight::Bold) {
        out["bold"] = true;
    }
    return put(std::move(name), std::move(out));
}

std::string DocumentBuilder::add(std::string name, const ClipBuilder& clip) {
    return put(std::move(name), clip.toJson());
}

std::string DocumentBuilder::addSound(std::string name, const std::vector<std::uint8_t>& wav) {
    return put(std::move(name), {{"kind", "sound"}, {"wav", Json::binary(wav)}});
}

std::string DocumentBuilder::addButton(std::string name, std::string up, std::string down) {
    return put(std::move(name), {{"kind", "button"}, {"up", std::move(up)}, {"down", std::move(down)}});
}

std::string DocumentBuilder::addLayers(std::string name, const std::vector<Layer>& layers) {
    ClipBuilder state(1);
    // Incremented before use, so three layers get depths 1, 2 and 3, with the first of the list at
    // the back.
    int depth = 0;
    for (const Layer& layer : layers) {
        state.place(
            {.symbol = layer.symbol,
             .depth = ++depth,
             .span = {1, 1},
             .keys = {
                 {.frame = 1, .x = layer.x, .y = layer.y, .scaleX = layer.scale, .scaleY = layer.scale}}});
    }
    return add(std::move(name), state);
}

std::string DocumentBuilder::addButton(std::string name, const std::vector<Layer>& up,
                                       const std::vector<Layer>& down) {
    // Both states are made while name is still intact, and in separate statements, so that the up
    // state enters the ordered table first.
    std::string upState = addLayers(name + "Up", up);
    std::string downState = addLayers(name + "Down", down);
    return addButton(std::move(name), std::move(upState), std::move(downState));
}

Json DocumentBuilder::document(const std::string& root) const {
    return {{"format", formatName},
            {"version", formatVersion},
            {"frameRate", m_stage.frameRate},
            {"stage", {m_stage.width, m_stage.height}},
            {"root", root},
            {"symbols", m_symbols}};
}

} // namespace brisalm::content
