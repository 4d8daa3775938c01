#include "tool/ContactPanel.h"

#include "shell/LinkSettings.h"
#include "tool/Geometry.h"
#include "tool/Looks.h"
#include "tool/Palette.h"

#include <array>
#include <string_view>

namespace brisalm::content {

namespace {

using namespace geometry;

// Each row shows the address it opens, so that a user whose desktop has no dialer or mail program
// can still read the number or the address.
struct ContactRow {
    const char* name;
    const char* symbol;
    const char* label;
    Icon icon;
    const char* link;
};

constexpr std::array<ContactRow, 7> rows{{
    {"address", "ContactAddressButton", "مكتبنا على الخريطة", Icon::MapPin, shell::links::address},
    {"tele1", "ContactTele1Button", "الهاتف الأول", Icon::Phone, shell::links::tele1},
    {"tele2", "ContactTele2Button", "الهاتف الثاني", Icon::Phone, shell::links::tele2},
    {"tele3", "ContactTele3Button", "الهاتف الثالث", Icon::Phone, shell::links::tele3},
    {"fax", "ContactFaxButton", "الفاكس", Icon::Fax, shell::links::fax},
    {"mail1", "ContactMailButton", "البريد الإلكتروني", Icon::Mail, shell::links::mail1},
    {"web", "ContactWebButton", "موقعنا على الإنترنت", Icon::Globe, shell::links::web},
}};

constexpr double padding = 16;
constexpr double rowHeight = 58;
constexpr double rowGap = 10;
constexpr double rowWidth = contentWidth - 2 * padding;
constexpr double cardHeight = 2 * padding + rows.size() * rowHeight + (rows.size() - 1) * rowGap;

// The card rises into place and fades in; each row follows a few frames after the one above it,
// sliding in from the right, where a right-to-left reader looks first.
constexpr double cardRise = 40;
constexpr int cardShown = 12;
constexpr double rowSlide = 60;
constexpr int firstRowStart = 4;
constexpr int rowStagger = 3;
constexpr int rowTravel = 10;
static_assert(firstRowStart + (rows.size() - 1) * rowStagger + rowTravel < contactPanelFrames,
              "every row is in place before the panel stops");

// A link as a person reads it: the number, the mail address or the web address, without its scheme.
std::string readable(std::string_view link) {
    for (std::string_view scheme : {"tel:", "mailto:", "https://", "http://"}) {
        if (link.starts_with(scheme)) {
            link.remove_prefix(scheme.size());
            break;
        }
    }
    if (link.ends_with('/')) {
        link.remove_suffix(1);
    }
    return std::string(link);
}

std::string card(Widgets& kit) {
    ShapeBuilder shape;
    shape.fillAndStroke(palette::card, 1.5, palette::cardEdge)
        .roundRect(0, 0, contentWidth, cardHeight, cornerRadius);
    return kit.document().add("ContactCard", shape);
}

Placement rowPlacement(std::string symbol, std::string name, int index) {
    const double x = padding;
    const double y = padding + index * (rowHeight + rowGap);
    const int start = firstRowStart + index * rowStagger;
    return {.symbol = std::move(symbol),
            .name = std::move(name),
            .depth = 2 + index,
            .span = {1, contactPanelFrames},
            .keys = {{.frame = 1, .x = x + rowSlide, .y = y, .alpha = 0},
                     {.frame = start, .x = x + rowSlide, .y = y, .alpha = 0},
                     {.frame = start + rowTravel, .x = x, .y = y}}};
}

} // namespace

std::string contactPanel(Widgets& kit) {
    ClipBuilder clip(contactPanelFrames);
    clip.className("ContactPanel");
    clip.place({.symbol = card(kit),
                .depth = 1,
                .span = {1, contactPanelFrames},
                .keys = {{.frame = 1, .y = cardRise, .alpha = 0}, {.frame = cardShown}}});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ContactRow& row = rows[i];
        std::string button = kit.rowButton(row.symbol, row.label, row.icon, looks::row, rowWidth, rowHeight,
                                           readable(row.link));
        clip.place(rowPlacement(std::move(button), row.name, static_cast<int>(i)));
    }
    return kit.document().add("ContactPanel", clip);
}

} // namespace brisalm::content
