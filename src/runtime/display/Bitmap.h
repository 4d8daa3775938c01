// Bitmap: a leaf display object that shows a PNG image at its pixel size. The bytes are shared
// with whatever made them (usually an animation file's symbol); the renderer decodes them once
// per byte buffer. Not interactive.
#pragma once

#include "runtime/display/DisplayObject.h"

#include <cstdint>
#include <vector>

namespace brisalm {

class Bitmap : public DisplayObject {
public:
    using Bytes = std::vector<std::uint8_t>;
    static std::shared_ptr<Bitmap> create(std::shared_ptr<const Bytes> png, int width, int height);

    const std::shared_ptr<const Bytes>& png() const { return m_png; }
    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }

    Bounds contentBounds(const Matrix& toSpace) const override {
        return toSpace.apply(Bounds::of(0, 0, m_width, m_height));
    }
    bool containsLocal(Point local) const override {
        return Bounds::of(0, 0, m_width, m_height).contains(local);
    }

protected:
    Bitmap(std::shared_ptr<const Bytes> png, int width, int height)
        : DisplayObject(NodeKind::Bitmap), m_png(std::move(png)), m_width(width), m_height(height) {}

private:
    std::shared_ptr<const Bytes> m_png;
    int m_width;
    int m_height;
};

} // namespace brisalm
