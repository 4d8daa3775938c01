// Shape: a leaf display object that shows vector drawing. Not interactive: a press on a shape goes
// to its nearest interactive ancestor.
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace brisalm {

class Shape : public DisplayObject {
public:
    static std::shared_ptr<Shape> create();

    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    Bounds contentBounds(const Matrix& toSpace) const override { return m_graphics.bounds(toSpace); }
    bool containsLocal(Point local) const override { return m_graphics.contains(local); }

protected:
    Shape() : DisplayObject(NodeKind::Shape), m_graphics(*this) {}

private:
    Graphics m_graphics;
};

} // namespace brisalm
