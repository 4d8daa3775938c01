#include "runtime/render/Renderer.h"

#include "runtime/render/CairoHandles.h"
#include "runtime/render/CairoState.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/LayerCache.h"
#include "runtime/render/TreePainter.h"

#include <algorithm>
#include <cmath>

namespace brisalm {

namespace {

constexpr int kMaxSide = 8192;
// Curves flattened to within 0.3 device pixels instead of cairo's 0.1: no visible difference, and
// fewer edges for the rasteriser, where most of a frame's time goes.
constexpr double kTolerance = 0.3;
// A picture of fewer first steps saves less than it costs to make.
constexpr std::size_t kFewestStepsWorthAPicture = 8;

double usableScale(double scale) {
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

int pixelSide(double units, double scale) {
    double side = std::round(units * scale);
    return side >= 1 ? static_cast<int>(std::min(side, double(kMaxSide))) : 1;
}

} // namespace

struct Renderer::Impl {
    Impl(double width, double height, double s, Ground g)
        : scale(s), ground(g),
          surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelSide(width, s), pixelSide(height, s))),
          context(cairo_create(surface.get())), painter(s), tracker(s) {}

    // A context that met an error stays in it; a new one starts clean on the same surface.
    void renewContextAfterError() {
        if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
            context.reset(cairo_create(surface.get()));
        }
    }

    // The rows of device pixels that `damage` touches, within the image. Whole rows: cairo's
    // rasteriser gives the pixels of an edge a coverage that may differ by one step when a clip
    // cuts the edge's row to its left or right, never when it cuts rows above or below.
    PixelRect rowsOf(const Bounds& damage) const {
        if (damage.empty()) {
            return {};
        }
        int width = cairo_image_surface_get_width(surface.get());
        int height = cairo_image_surface_get_height(surface.get());
        double top = std::clamp(std::floor(damage.top), 0.0, double(height));
        double bottom = std::clamp(std::ceil(damage.bottom()), 0.0, double(height));
        return {0, int(top), width, int(bottom - top)};
    }

    // Paints `root` over the whole image, its ground first.
    void paintWhole(const DisplayObject& root) {
        renewContextAfterError();
        cairo_t* cr = context.get();
        {
            render::CairoState state(cr);
            prepare(cr);
            painter.paint(cr, root);
        }
        finish();
    }

    // Paints `root` into the rows of `box`: from the cached picture of the frame's first steps
    // when one agrees with this frame, else from the ground. A frame whose first change comes at the
    // same step as the last one's leaves a picture of the steps before it for the next.
    void paintRows(const DisplayObject& root, const PixelRect& box) {
        renewContextAfterError();
        cairo_t* cr = context.get();
        std::size_t firstChange = tracker.firstChangedStep();
        const render::LayerCache::Picture* picture = layers.find(firstChange);
        long resume = picture ? static_cast<long>(picture->step) + 1 : 0;
        {
            render::CairoState state(cr);
            cairo_identity_matrix(cr);
            cairo_rectangle(cr, box.x, box.y, box.width, box.height);
            cairo_clip(cr);
            if (picture) {
                cairo_set_tolerance(cr, kTolerance);
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                cairo_set_source_surface(cr, picture->surface.get(), 0, 0);
                cairo_paint(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            } else {
                prepare(cr);
            }
            Bounds clip = Bounds::of(box.x, box.y, box.width, box.height);
            painter.paint(cr, root, tracker, &clip, {resume});
        }
        finish();
        bool steady = firstChange == lastFirstChange && firstChange >= kFewestStepsWorthAPicture;
        if (steady && resume < static_cast<long>(firstChange)) {
            layers.add(pictureOfSteps(root, firstChange - 1));
        }
        lastFirstChange = firstChange;
    }

    // A whole frame of the ground and the steps of `root` up to `last`.
    render::LayerCache::Picture pictureOfSteps(const DisplayObject& root, std::size_t last) {
        render::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                              cairo_image_surface_get_width(surface.get()),
                                                              cairo_image_surface_get_height(surface.get())));
        render::ContextPtr cr(cairo_create(picture.get()));
        prepare(cr.get());
        painter.paint(cr.get(), root, tracker, nullptr, {0, static_cast<long>(last)});
        cairo_surface_flush(picture.get());
        return {last, std::move(picture)};
    }

    // The damage since the last walk; the kept pictures whose steps it changed go.
    Bounds walk(const DisplayObject& root) {
        Bounds damage = tracker.update(root);
        layers.forgetFrom(tracker.firstChangedStep());
        return damage;
    }

    void prepare(cairo_t* cr) const {
        cairo_identity_matrix(cr);
        cairo_set_tolerance(cr, kTolerance);
        if (ground == Ground::Clear) {
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            return;
        }
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }

    void finish() {
        cairo_surface_flush(surface.get());
        painter.evictDead();
    }

    double scale;
    Ground ground;
    render::SurfacePtr surface;
    render::ContextPtr context;
    render::TreePainter painter;
    render::DamageTracker tracker;
    render::LayerCache layers;
    std::size_t lastFirstChange = 0;
    bool drawn = false; // whether the image holds a frame
};

Renderer::Renderer(double width, double height, double scale, Ground ground)
    : m_impl(std::make_unique<Impl>(width, height, usableScale(scale), ground)) {}

Renderer::~Renderer() = default;

void Renderer::render(const DisplayObject& root) {
    m_impl->walk(root); // so that the next frame's changes are counted from this one
    m_impl->paintWhole(root);
    m_impl->drawn = true;
}

PixelRect Renderer::renderChanges(const DisplayObject& root) {
    if (!m_impl->drawn) {
        render(root);
        return {0, 0, pixelWidth(), pixelHeight()};
    }
    PixelRect box = m_impl->rowsOf(m_impl->walk(root));
    if (m_impl->tracker.wholeFrame()) {
        m_impl->paintWhole(root);
    } else if (!box.empty()) {
        m_impl->paintRows(root, box);
    }
    return box;
}

std::size_t Renderer::lastDamageVisits() const {
    return m_impl->tracker.lastPassVisits();
}

double Renderer::scale() const {
    return m_impl->scale;
}

int Renderer::pixelWidth() const {
    return cairo_image_surface_get_width(m_impl->surface.get());
}

int Renderer::pixelHeight() const {
    return cairo_image_surface_get_height(m_impl->surface.get());
}

const std::uint8_t* Renderer::pixels() const {
    return cairo_image_surface_get_data(m_impl->surface.get());
}

int Renderer::stride() const {
    return cairo_image_surface_get_stride(m_impl->surface.get());
}

bool Renderer::writePng(const std::filesystem::path& file) const {
    return cairo_surface_write_to_png(m_impl->surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace brisalm
