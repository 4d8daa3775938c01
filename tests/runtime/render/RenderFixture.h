// A stage, a real renderer and pixel readers for the renderer's tests.
#pragma once

#include "runtime/display/Shape.h"
#include "runtime/render/Renderer.h"
#include "runtime/stage/Stage.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace brisalm::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

// Every channel within `tolerance` of the expected colour.
::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 3);

Rgb pixelAt(const Renderer& renderer, int x, int y);

// Whether two frames of one size hold the same pixels.
bool samePixels(const Renderer& a, const Renderer& b);

// Clearly darker than the white background in some channel: ink, not antialiasing haze.
inline bool isInk(Rgb c) {
    return c.r < 215 || c.g < 215 || c.b < 215;
}

// The box around the ink in [x0, x1) x [y0, y1), in pixels; `found` is false when there is none.
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    bool found = false;
    double centreX() const { return (left + right) / 2.0; }
};
InkBox inkIn(const Renderer& renderer, int x0, int y0, int x1, int y1);
InkBox inkEverywhere(const Renderer& renderer);

inline std::shared_ptr<Shape> filledRect(double x, double y, double w, double h, std::uint32_t rgb,
                                         double alpha = 1.0) {
    auto shape = Shape::create();
    shape->graphics().beginFill(rgb, alpha);
    shape->graphics().drawRect(x, y, w, h);
    return shape;
}

// A 480 x 800 stage and what its frame looks like.
class RenderTest : public ::testing::Test {
protected:
    const Renderer& render(double scale = 1.0) {
        m_renderer = std::make_unique<Renderer>(480, 800, scale);
        m_renderer->render(*stage);
        return *m_renderer;
    }
    Rgb at(int x, int y) const { return pixelAt(*m_renderer, x, y); }

    Scheduler scheduler;
    std::shared_ptr<Stage> stage = Stage::create(scheduler);

private:
    std::unique_ptr<Renderer> m_renderer;
};

} // namespace brisalm::test
