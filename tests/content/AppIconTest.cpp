// The package's icon.png, which the desktop's menu and the window's title bar show on colours of
// their own: opaque inside its round ground, transparent at its corners.
#include "tool/AppIcon.h"

#include "runtime/display/Bitmap.h"
#include "runtime/render/Renderer.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brisalm::content {
namespace {

unsigned alphaAt(const Renderer& icon, int x, int y) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, icon.pixels() + static_cast<std::ptrdiff_t>(y) * icon.stride() + x * 4, 4);
    return pixel >> 24;
}

TEST(AppIcon, IsOpaqueInsideAndTransparentAtItsCorners) {
    std::ifstream in(std::string(BRISALM_PACKAGE_DIR) + "/" + iconFileName, std::ios::binary);
    ASSERT_TRUE(in);
    auto png =
        std::make_shared<Bitmap::Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Renderer icon(iconSide, iconSide, 1, Ground::Clear);
    icon.render(*Bitmap::create(std::move(png), iconSide, iconSide));
    constexpr int last = iconSide - 1;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}, {20, 20}}) {
        EXPECT_EQ(alphaAt(icon, x, y), 0u) << x << ", " << y;
    }
    for (auto [x, y] : {std::pair{iconSide / 2, iconSide / 2}, {4, iconSide / 2}, {iconSide / 2, 4}}) {
        EXPECT_EQ(alphaAt(icon, x, y), 255u) << x << ", " << y;
    }
}

} // namespace
} // namespace brisalm::content
