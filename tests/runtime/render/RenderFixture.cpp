/*
 * Reads the renderer's raw image so that tests can compare colours, whole frames and the extent of
 * what was drawn. Single pixels go through readPixel, which does no range check, so pixelAt and
 * inkIn make sure of the range first.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace brisalm::test {

::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel " << actual << ", expected " << expected;
}

namespace {

Rgb readPixel(const Renderer& renderer, int x, int y) {
    std::uint32_t argb;
    // Copying the bytes avoids an unaligned or wrongly typed read. A value of 0xffc02040 gives
    // (192, 32, 64); alpha is dropped.
    std::memcpy(&argb, renderer.pixels() + y * renderer.stride() + x * 4, sizeof argb);
    return {int(argb >> 16 & 0xff), int(argb >> 8 & 0xff), int(argb & 0xff)};
}

} // namespace

bool samePixels(const Renderer& a, const Renderer& b) {
    for (int y = 0; y < a.pixelHeight(); ++y) {
        // Rows are compared one at a time so that padding beyond the width does not count. Both
        // images must have the same size, as the loop takes it from `a`.
        if (std::memcmp(a.pixels() + y * a.stride(), b.pixels() + y * b.stride(), a.pixelWidth() * 4) != 0) {
            return false;
        }
    }
    return true;
}

Rgb pixelAt(const Renderer& renderer, int x, int y) {
    bool inside = x >= 0 && y >= 0 && x < renderer.pixelWidth() && y < renderer.pixelHeight();
    EXPECT_TRUE(inside) << "pixel " << x << ", " << y << " is outside the image";
    return inside ? readPixel(renderer, x, y) : Rgb{};
}

InkBox inkIn(const Renderer& renderer, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, renderer.pixelWidth());
    y1 = std::min(y1, renderer.pixelHeight());
    InkBox box;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!isInk(readPixel(renderer, x, y))) {
                continue;
            }
            if (!box.found) {
                // The first ink pixel replaces the zeros, which would otherwise hold left and top
                // at 0.
                box = {x, y, x + 1, y + 1, true};
            }
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

InkBox inkEverywhere(const Renderer& renderer) {
    return inkIn(renderer, 0, 0, renderer.pixelWidth(), renderer.pixelHeight());
}

} // namespace brisalm::test
