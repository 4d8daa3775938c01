/*
 * Builds the icon as an animation document, encodes it as CBOR, parses it back and renders the
 * result to a PNG. The drawing code only appends shapes to a ShapeBuilder, so drawLogo can serve
 * any caller's shape, at any centre and scale. writeIcon runs the stages in order and stops at the
 * first failure, telling a refused document from a failed write in its result.
 */
#include "tool/AppIcon.h"

#include "runtime/anim/ClassRegistry.h"
#include "runtime/anim/Parser.h"
#include "runtime/anim/SymbolLibrary.h"
#include "runtime/render/Renderer.h"
#include "tool/DocumentBuilder.h"
#include "tool/Geometry.h"
#include "tool/Palette.h"

namespace brisalm::content {

namespace {

constexpr double side = iconSide;

// The logo's points are given around its centre at scale 1.
struct Place {
    double cx, cy, scale;
    double x(double v) const { return cx + v * scale; }
    double y(double v) const { return cy + v * scale; }
};

// `sign` mirrors the page about the logo's centre: x = 4 lands at cx + 4 * scale for 1 and cx - 4
// * scale for -1, which leaves a gap 8 * scale wide between the two.
void page(ShapeBuilder& shape, const Place& p, double sign) {
    auto x = [&](double v) { return p.x(sign * v); };
    shape.fill(palette::white).moveTo(x(4), p.y(-22)).curveTo(x(22), p.y(-34), x(44), p.y(-28));
    shape.lineTo(x(44), p.y(26)).curveTo(x(22), p.y(20), x(4), p.y(32));
    shape.stroke(2 * p.scale, palette::amberPressed)
        .moveTo(x(12), p.y(-12))
        .curveTo(x(22), p.y(-20), x(36), p.y(-14));
    shape.stroke(2 * p.scale, palette::amberPressed)
        .moveTo(x(12), p.y(2))
        .curveTo(x(22), p.y(-6), x(36), p.y(0));
}

Json iconDocument() {
    DocumentBuilder document({side, side, geometry::frameRate});
    ShapeBuilder art;
    art.fill(palette::tealNight).circle(side / 2, side / 2, side * 0.495);
    art.fill(palette::tealDeep).circle(side / 2, side / 2, side * 0.48);
    art.stroke(6, palette::amberLight).circle(side / 2, side / 2, side * 0.43);
    // Dividing by logoRadius turns a wanted radius into a scale: 256 * 0.37 = 94.72 pixels gives
    // about 1.353, and the disc stays inside the ring of radius 110.08.
    drawLogo(art, side / 2, side / 2, side * 0.37 / logoRadius);
    document.add("IconArt", art);
    ClipBuilder root(1);
    root.place("IconArt", 1, {1, 1});
    document.add("Icon", root);
    return document.document("Icon");
}

} // namespace

void drawLogo(ShapeBuilder& shape, double cx, double cy, double scale) {
    const Place p{cx, cy, scale};
    shape.fill(palette::amber).circle(cx, cy, logoRadius * scale);
    page(shape, p, -1);
    page(shape, p, 1);
}

// Drawn by the app's own renderer from a document the runtime's parser accepts, like every other
// piece of artwork, on a clear ground: desktops show the icon on their own colours.
WriteResult writeIcon(const std::filesystem::path& folder) {
    const std::vector<std::uint8_t> cbor = Json::to_cbor(iconDocument());
    anim::ParseResult parsed = anim::parseAnimation(std::span<const std::uint8_t>(cbor));
    if (!parsed.ok()) {
        return {WriteStatus::Refused, "the runtime's parser refuses the icon: " + parsed.error().message};
    }
    // The document is moved out of `parsed`, so the error check has to come first.
    auto library =
        anim::SymbolLibrary::create(std::move(parsed).document(), std::make_shared<anim::ClassRegistry>());
    Renderer renderer(side, side, 1, Ground::Clear);
    renderer.render(*library->instantiate("IconArt"));
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // An existing folder leaves `made` clear; a set one skips the write.
    if (made || !renderer.writePng(folder / iconFileName)) {
        return {WriteStatus::IoFailed, "cannot write " + (folder / iconFileName).string()};
    }
    return {};
}

} // namespace brisalm::content
