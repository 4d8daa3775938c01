#include "runtime/render/Renderer.h"

#include "runtime/render/CairoHandles.h"
#include "runtime/render/CairoState.h"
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
          context(cairo_create(surface.get())), painter(s) {}

    // A context that met an error stays in it; a new one starts clean on the same surface.
    void renewContextAfterError() {
        if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
            context.reset(cairo_create(surface.get()));
        }
    }

    double scale;
    render::SurfacePtr surface;
    render::ContextPtr context;
    render::TreePainter painter;
};

Renderer::Renderer(double width, double height, double scale)
    : m_impl(std::make_unique<Impl>(width, height, usableScale(scale))) {}

Renderer::~Renderer() = default;

void Renderer::render(const DisplayObject& root) {
    m_impl->renewContextAfterError();
    cairo_t* cr = m_impl->context.get();
    {
        render::CairoState state(cr);
        cairo_identity_matrix(cr);
        // Curves flattened to within 0.3 device pixels instead of cairo's 0.1: no visible
        // difference, and fewer edges for the rasteriser, where most of a frame's time goes.
        cairo_set_tolerance(cr, 0.3);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        m_impl->painter.paint(cr, root);
    }
    cairo_surface_flush(m_impl->surface.get());
    m_impl->painter.evictDead();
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
