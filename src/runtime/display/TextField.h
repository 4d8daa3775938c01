// TextField: a box of text. The box (width and height) is set by the author and the text wraps
// inside it; bounds are the box. The renderer lays the text out (Arabic shaped, right to left)
// and caches the layout until `revision()` changes.
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/TextFormat.h"

#include <string>

namespace brisalm {

class TextField : public DisplayObject {
public:
    static std::shared_ptr<TextField> create(double boxWidth = 100, double boxHeight = 30);

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    const TextFormat& format() const { return m_format; }
    void setFormat(const TextFormat& format);
    Wrap wrap() const { return m_wrap; }
    void setWrap(Wrap wrap);
    double boxWidth() const { return m_boxWidth; }
    double boxHeight() const { return m_boxHeight; }
    void setBox(double width, double height);
    unsigned revision() const { return m_revision; }

    Bounds contentBounds(const Matrix& toSpace) const override;
    bool containsLocal(Point local) const override;
    Interactive interactive() const override { return Interactive::Yes; }

protected:
    TextField(double boxWidth, double boxHeight)
        : DisplayObject(NodeKind::Text), m_boxWidth(boxWidth), m_boxHeight(boxHeight) {}

private:
    std::string m_text;
    TextFormat m_format;
    Wrap m_wrap = Wrap::Yes;
    double m_boxWidth;
    double m_boxHeight;
    unsigned m_revision = 0;
};

} // namespace brisalm
