#include "runtime/render/Renderer.h"

#include "runtime/render/CairoHandles.h"
#include "runtime/render/CairoState.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/TreePainter.h"

#include <algorithm>
#include <cmath>

namespace brisalm {

namespace {

constexpr int kMaxSide = 8192;

double usableScale(double scale) {
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

int pixelSide(double units, double scale) {
    double side = std::round(units * scale);
    return side >= 1 ? static_cast<int>(std::min(side, double(kMaxSide))) : 1;
}

} // namespace

struct Renderer::Impl {
    Impl(double width, double height, double s)
        : scale(s),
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

    // Clears `box` to white and paints `root` into it; the whole image without a box.
    void paint(const DisplayObject& root, const PixelRect* box) {
        renewContextAfterError();
        cairo_t* cr = context.get();
        {
            render::CairoState state(cr);
            cairo_identity_matrix(cr);
            if (box) {
                cairo_rectangle(cr, box->x, box->y, box->width, box->height);
                cairo_clip(cr);
            }
            // Curves flattened to within 0.3 device pixels instead of cairo's 0.1: no visible
            // difference, and fewer edges for the rasteriser, where most of a frame's time goes.
            cairo_set_tolerance(cr, 0.3);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            if (box) {
                painter.paint(cr, root, tracker, Bounds::of(box->x, box->y, box->width, box->height));
            } else {
                painter.paint(cr, root);
            }
        }
        cairo_surface_flush(surface.get());
        painter.evictDead();
    }

    double scale;
    render::SurfacePtr surface;
    render::ContextPtr context;
    render::TreePainter painter;
    render::DamageTracker tracker;
    bool drawn = false; // whether the image holds a frame
};

Renderer::Renderer(double width, double height, double scale)
    : m_impl(std::make_unique<Impl>(width, height, usableScale(scale))) {}

Renderer::~Renderer() = default;

void Renderer::render(const DisplayObject& root) {
    m_impl->tracker.update(root); // so that the next frame's changes are counted from this one
    m_impl->paint(root, nullptr);
    m_impl->drawn = true;
}

PixelRect Renderer::renderChanges(const DisplayObject& root) {
    if (!m_impl->drawn) {
        render(root);
        return {0, 0, pixelWidth(), pixelHeight()};
    }
    PixelRect box = m_impl->rowsOf(m_impl->tracker.update(root));
    if (!box.empty()) {
        m_impl->paint(root, &box);
    }
    return box;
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
