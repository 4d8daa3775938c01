#include "tool/ListHolder.h"

#include "tool/Palette.h"

#include <cmath>

namespace brisalm::content {

namespace {

// One mask symbol per window size; the colour never shows, a mask is not drawn.
std::string windowShape(DocumentBuilder& document, ListWindow window) {
    const std::string name = "ListWindow" + std::to_string(std::lround(window.width)) + "x" +
                             std::to_string(std::lround(window.height));
    if (document.has(name)) {
        return name;
    }
    ShapeBuilder shape;
    shape.fill(palette::ink).rect(0, 0, window.width, window.height);
    return document.add(name, shape);
}

} // namespace

std::string listHolder(DocumentBuilder& document, std::string name, std::string content, ListWindow window) {
    ClipBuilder holder(1);
    holder.place({.symbol = std::move(content), .name = "vertical", .depth = 1, .mask = "listWindow"});
    holder.place({.symbol = windowShape(document, window), .name = "listWindow", .depth = 2});
    return document.add(std::move(name), holder);
}

} // namespace brisalm::content
