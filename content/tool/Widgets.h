// Widgets: the artwork parts that many screens share, made once and reused by name.
//
// Plates, discs and icons are cached by their size and colour, so a hundred buttons of one look
// add one plate symbol, not a hundred. Buttons get an up state and a darker down state; their
// hit area is the up state, so the whole plate answers a press.
#pragma once

#include "tool/DocumentBuilder.h"
#include "tool/Icons.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisalm::content {

struct ButtonLook {
    std::string_view plate;
    std::string_view platePressed;
    std::string_view icon;
    std::string_view label;
};

enum class Side { Left, Right };

struct PillIcon {
    Icon icon;
    Side side;
};

class Widgets {
public:
    explicit Widgets(DocumentBuilder& document) : m_document(document) {}

    DocumentBuilder& document() { return m_document; }

    std::string plate(double width, double height, double radius, std::string_view colour);
    std::string disc(double diameter, std::string_view colour);
    std::string icon(Icon icon, std::string_view colour);

    // A round button showing an icon, scaled from the 24-pixel grid by `iconScale`.
    std::string roundButton(std::string name, Icon icon, ButtonLook look, double diameter, double iconScale);
    // A round button showing a letter or two instead of an icon.
    std::string roundTextButton(std::string name, std::string text, ButtonLook look, double diameter,
                                double textSize);
    // A rounded bar with a centred label and, optionally, an icon at one end.
    std::string pillButton(std::string name, std::string text, ButtonLook look, double width, double height,
                           std::optional<PillIcon> icon = std::nullopt);
    // A list row: the icon on a tinted disc at the right, the label right-aligned beside it and,
    // when given, a detail line under the label (an address or a number the row opens).
    std::string rowButton(std::string name, std::string text, Icon icon, ButtonLook look, double width,
                          double height, std::string detail = "");
    // A button whose states are `content` over the up plate, and over the down plate when pressed.
    std::string plated(std::string name, std::string upPlate, std::string downPlate,
                       const std::vector<Layer>& content);

private:
    std::string cached(const std::string& name, const ShapeBuilder& shape);

    DocumentBuilder& m_document;
};

} // namespace brisalm::content
