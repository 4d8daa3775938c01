#include "tool/ListHolder.h"

#include "tool/Palette.h"

namespace brisalm::content {

namespace {

// The area's placeholder is a unit square; each placement scales it to its window, exactly.
constexpr double placeholderSize = 1;

// One scroll area serves every holder. Its placeholder is hidden at creation, so its colour never
// shows.
std::string scrollArea(DocumentBuilder& document) {
    constexpr const char* name = "ScrollArea";
    if (document.has(name)) {
        return name;
    }
    ShapeBuilder shape;
    shape.fill(palette::ink).rect(0, 0, placeholderSize, placeholderSize);
    ClipBuilder area(1);
    area.className("IOSScrollArea");
    area.place(document.add("ScrollAreaPlaceholder", shape), 1, {1, 1});
    return document.add(name, area);
}

} // namespace

std::string listHolder(DocumentBuilder& document, std::string name, std::string content, ListWindow window) {
    ClipBuilder holder(1);
    holder.className("ListHolder");
    holder.place({.symbol = std::move(content), .name = "vertical", .depth = 1});
    holder.place(
        {.symbol = scrollArea(document),
         .name = "scrollArea",
         .depth = 2,
         .keys = {{.scaleX = window.width / placeholderSize, .scaleY = window.height / placeholderSize}}});
    return document.add(std::move(name), holder);
}

} // namespace brisalm::content
