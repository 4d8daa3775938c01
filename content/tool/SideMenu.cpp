/*
 * Builds the menu as one two-frame clip whose objects all sit on frame 2, so that moving the clip
 * between its frames shows or hides everything at once. The table of rows drives the buttons,
 * while the panel shape and the title are symbols of their own beneath them. The positions derive
 * from the constants below, in stage coordinates, so the clip is meant to be placed at the stage's
 * origin.
 */
#include "tool/SideMenu.h"

#include "tool/Geometry.h"
#include "tool/Looks.h"
#include "tool/Palette.h"

#include <array>

namespace brisalm::content {

namespace {

using namespace geometry;

// One button: `name` is given to the object placed in the menu, `symbol` to the button symbol it
// shows.
struct MenuRow {
    const char* name;
    const char* symbol;
    const char* label;
    Icon icon;
};

// The order here is the order on screen, from top to bottom.
constexpr std::array<MenuRow, 6> rows{{
    {"otherApp", "MenuOtherAppsButton", "تطبيقاتنا الأخرى", Icon::Store},
    {"facebook", "MenuFacebookButton", "صفحتنا على فيسبوك", Icon::Community},
    {"linkedin", "MenuLinkedinButton", "صفحتنا على لينكدإن", Icon::Briefcase},
    {"contactUs", "MenuContactButton", "اتصل بنا", Icon::Mail},
    {"aboutUs", "MenuAboutButton", "من نحن", Icon::Info},
    {"Emenu", "MenuCloseButton", "إغلاق القائمة", Icon::Close},
}};

constexpr double panelWidth = 310;
constexpr double panelX = stageWidth - panelWidth;
constexpr double headerHeight = 132;
constexpr double padding = 14;
constexpr double rowHeight = 56;
constexpr double rowGap = 8;
// 310 less 14 on either side: 282.
constexpr double rowWidth = panelWidth - 2 * padding;
constexpr double rowsTop = headerHeight + 18;
constexpr double badgeSize = 56;
constexpr double titleSize = 26;
constexpr double edgeShadow = 6;
constexpr double badgeIconScale = 1.4;

// The paths share one symbol, and their order matters: the edge strip lies over the last 6 units
// of the dimmed area, and the amber badge over the header band.
std::string panel(Widgets& kit) {
    ShapeBuilder shape;
    shape.fill(palette::dim).rect(0, 0, panelX, stageHeight);
    shape.fill(palette::dimPressed).rect(panelX - edgeShadow, 0, edgeShadow, stageHeight);
    shape.fill(palette::card).rect(panelX, 0, panelWidth, stageHeight);
    shape.fill(palette::tealDeep).rect(panelX, 0, panelWidth, headerHeight);
    shape.fill(palette::amber).circle(stageWidth - padding - badgeSize / 2, headerHeight / 2, badgeSize / 2);
    return kit.document().add("MenuPanel", shape);
}

// The width leaves room for the badge: 310 - 42 - 56 = 212. Starting 14 inside the panel, the
// title ends at 226 and the badge begins at 240, one padding further on.
std::string title(Widgets& kit) {
    return kit.document().add("MenuTitle", TextSpec{.text = "بريسالم",
                                                    .size = titleSize,
                                                    .colour = palette::white,
                                                    .align = Align::Right,
                                                    .width = panelWidth - 3 * padding - badgeSize,
                                                    .weight = Weight::Bold});
}

} // namespace

// Neither this function nor panel() and title() looks for an existing symbol first, so a second
// call on the same document would add the same names again.
std::string sideMenu(Widgets& kit) {
    const Span open{2, 2};
    ClipBuilder clip(2);
    clip.className("SideMenu");
    clip.place(panel(kit), 1, open);
    // The badge's left edge. The circle in panel() is computed from the same constants, so the
    // icon centred on this box stays centred on the circle.
    const double badgeX = stageWidth - padding - badgeSize;
    const double iconSize = iconGrid * badgeIconScale;
    clip.place({.symbol = kit.icon(Icon::Menu, palette::white),
                .depth = 2,
                .span = open,
                .keys = {{.frame = 2,
                          .x = badgeX + (badgeSize - iconSize) / 2,
                          .y = (headerHeight - iconSize) / 2,
                          .scaleX = badgeIconScale,
                          .scaleY = badgeIconScale}}});
    clip.place(title(kit), 3, open, panelX + padding,
               typography::topForCentre(typography::uiFont, titleSize, headerHeight / 2));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MenuRow& row = rows[i];
        // Rows are 64 apart from y = 150, so the sixth starts at 470 and ends at 526. Depths 10 to
        // 15 keep them above the panel, icon and title.
        clip.place({.symbol = kit.rowButton(row.symbol, row.label, row.icon, looks::row, rowWidth, rowHeight),
                    .name = row.name,
                    .depth = 10 + static_cast<int>(i),
                    .span = open,
                    .x = panelX + padding,
                    .y = rowsTop + i * (rowHeight + rowGap)});
    }
    return kit.document().add("SideMenu", clip);
}

} // namespace brisalm::content
