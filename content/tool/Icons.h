// The app's icons: plain one-colour drawings on a 24 × 24 grid, scaled where they are placed.
// Arrows follow the right-to-left layout: "back" and "previous" point right, "next" points left.
#pragma once

#include "tool/ShapeBuilder.h"

#include <string_view>

namespace brisalm::content {

enum class Icon {
    Menu,
    Home,
    Back,
    Power,
    SpeakerOn,
    SpeakerMuted,
    Next,
    Previous,
    Close,
    Store,
    Community,
    Briefcase,
    Mail,
    Info,
    Phone,
    Fax,
    MapPin,
    Globe,
    Picture,
    Text,
    Star,
};

ShapeBuilder drawIcon(Icon icon, std::string_view colour);
// A name part for the icon's symbols, e.g. "Home".
std::string_view iconName(Icon icon);

} // namespace brisalm::content
