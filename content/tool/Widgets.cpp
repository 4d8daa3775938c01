/*
 * Builds shared shapes and composes them into buttons, passing symbols around by name. Plates,
 * discs and icons go through cached, which adds a shape to the document only when its name is not
 * there yet. The button methods compute the layers of icon and label, then hand them to plated,
 * which lays the same content over an up plate and a down plate. Labels and buttons are added on
 * each call without a lookup, so each button needs a name of its own.
 */
#include "tool/Widgets.h"

#include "tool/Geometry.h"
#include "tool/Palette.h"

#include <cmath>

namespace brisalm::content {

namespace {

constexpr double labelSize = 20;
constexpr double detailSize = 16;
constexpr double pillPadding = 18;
constexpr double rowIconDisc = 40;
constexpr double rowIconScale = 1.0;
constexpr double rowPadding = 12;

// A name part from a size: symbols are named by whole pixels.
std::string px(double v) {
    // Sizes that round to the same pixel get the same name and therefore share the shape that was
    // added first.
    return std::to_string(std::lround(v));
}

// A name part from a colour: its hex digits.
std::string hex(std::string_view colour) {
    // The first character, the sign before the digits, is dropped. The colour must not be empty,
    // as substr would then throw.
    return std::string(colour.substr(1));
}

// Centres a square drawing by its scaled size: a 24-pixel icon at scale 1 in a box of 40 gets an
// offset of 8 on both axes.
Layer centred(std::string symbol, double boxWidth, double boxHeight, double size, double scale) {
    return {std::move(symbol), (boxWidth - size * scale) / 2, (boxHeight - size * scale) / 2, scale};
}

} // namespace

// The name is the whole cache key, so it must contain everything that changes the drawing. A new
// parameter of a shape has to go into its name too, or the first variant would be returned for all
// of them.
std::string Widgets::cached(const std::string& name, const ShapeBuilder& shape) {
    return m_document.has(name) ? name : m_document.add(name, shape);
}

std::string Widgets::plate(double width, double height, double radius, std::string_view colour) {
    ShapeBuilder shape;
    shape.fill(colour).roundRect(0, 0, width, height, radius);
    return cached("Plate" + px(width) + "x" + px(height) + "r" + px(radius) + "_" + hex(colour), shape);
}

std::string Widgets::disc(double diameter, std::string_view colour) {
    ShapeBuilder shape;
    shape.fill(colour).ellipse(0, 0, diameter, diameter);
    return cached("Disc" + px(diameter) + "_" + hex(colour), shape);
}

std::string Widgets::icon(Icon icon, std::string_view colour) {
    return cached("Icon" + std::string(iconName(icon)) + "_" + hex(colour), drawIcon(icon, colour));
}

std::string Widgets::plated(std::string name, std::string upPlate, std::string downPlate,
                            const std::vector<Layer>& content) {
    // The plate is the first layer of each state, so the content that follows is drawn over it.
    std::vector<Layer> up{{std::move(upPlate)}};
    std::vector<Layer> down{{std::move(downPlate)}};
    up.insert(up.end(), content.begin(), content.end());
    down.insert(down.end(), content.begin(), content.end());
    return m_document.addButton(std::move(name), up, down);
}

std::string Widgets::roundButton(std::string name, Icon iconKind, ButtonLook look, double diameter,
                                 double iconScale) {
    const Layer glyph = centred(icon(iconKind, look.icon), diameter, diameter, geometry::iconGrid, iconScale);
    return plated(std::move(name), disc(diameter, look.plate), disc(diameter, look.platePressed), {glyph});
}

std::string Widgets::roundTextButton(std::string name, std::string text, ButtonLook look, double diameter,
                                     double textSize) {
    // The label is as wide as the disc and centred in it, so its layer needs no x offset. The name
    // is still needed here and is moved only in the last call.
    const std::string label = m_document.add(name + "Label", TextSpec{.text = std::move(text),
                                                                      .size = textSize,
                                                                      .colour = look.label,
                                                                      .align = Align::Center,
                                                                      .width = diameter,
                                                                      .weight = Weight::Bold});
    const Layer layer{label, 0, typography::topForLetter(textSize, diameter / 2)};
    return plated(std::move(name), disc(diameter, look.plate), disc(diameter, look.platePressed), {layer});
}

std::string Widgets::pillButton(std::string name, std::string text, ButtonLook look, double width,
                                double height, std::optional<PillIcon> pillIcon) {
    std::vector<Layer> content;
    double textLeft = pillPadding;
    double textWidth = width - 2 * pillPadding;
    if (pillIcon) {
        const double iconBox = geometry::iconGrid;
        // With a width of 200 and a 24-pixel icon, a left icon stands at 18 and the text runs from
        // 42 to 182; a right icon stands at 158 and the text runs from 18 to 158. The label is
        // centred in the space that remains, not on the whole pill.
        const double iconX = pillIcon->side == Side::Left ? pillPadding : width - pillPadding - iconBox;
        content.push_back({icon(pillIcon->icon, look.icon), iconX, (height - iconBox) / 2});
        textWidth -= iconBox;
        if (pillIcon->side == Side::Left) {
            textLeft += iconBox;
        }
    }
    const std::string label = m_document.add(name + "Label", TextSpec{.text = std::move(text),
                                                                      .size = labelSize,
                                                                      .colour = look.label,
                                                                      .align = Align::Center,
                                                                      .width = textWidth,
                                                                      .weight = Weight::Bold});
    content.push_back({label, textLeft, typography::topForCentre(typography::uiFont, labelSize, height / 2)});
    // Half the height as radius makes both ends half circles.
    const double radius = height / 2;
    return plated(std::move(name), plate(width, height, radius, look.plate),
                  plate(width, height, radius, look.platePressed), content);
}

std::string Widgets::rowButton(std::string name, std::string text, Icon iconKind, ButtonLook look,
                               double width, double height, std::string detail) {
    const double discX = width - rowPadding - rowIconDisc;
    const double discY = (height - rowIconDisc) / 2;
    // centred gives the icon's place within the disc; adding the disc's own position then moves it
    // into the row.
    Layer glyph =
        centred(icon(iconKind, look.icon), rowIconDisc, rowIconDisc, geometry::iconGrid, rowIconScale);
    glyph.x += discX;
    glyph.y += discY;
    // One padding stays free at the row's left edge and one before the disc: a width of 300 puts
    // the disc at 248 and the text from 12 to 236.
    const double textWidth = discX - 2 * rowPadding;
    const std::string label = m_document.add(name + "Label", TextSpec{.text = std::move(text),
                                                                      .size = labelSize,
                                                                      .colour = look.label,
                                                                      .align = Align::Right,
                                                                      .width = textWidth});
    // A lone label sits at mid-height; with a detail line it moves up to make room. In a row 70
    // high the label's top is then round(23.8 - 22.2) = 2 and the detail's round(50.4 - 17.76) =
    // 33. This choice has to be made before detail is moved into its text symbol.
    const double labelCentre = detail.empty() ? height / 2 : height * 0.34;
    std::vector<Layer> content{
        {disc(rowIconDisc, palette::tealMist), discX, discY},
        glyph,
        {label, rowPadding, typography::topForCentre(typography::uiFont, labelSize, labelCentre)},
    };
    if (!detail.empty()) {
        const std::string line = m_document.add(name + "Detail", TextSpec{.text = std::move(detail),
                                                                          .size = detailSize,
                                                                          .colour = palette::tealPressed,
                                                                          .align = Align::Right,
                                                                          .width = textWidth});
        content.push_back(
            {line, rowPadding, typography::topForCentre(typography::uiFont, detailSize, height * 0.72)});
    }
    const double radius = geometry::smallRadius;
    return plated(std::move(name), plate(width, height, radius, look.plate),
                  plate(width, height, radius, look.platePressed), content);
}

} // namespace brisalm::content
