// Renderer: draws a display tree into an image of the stage's size times a scale.
//
// `render` clears the image to its ground (white, or clear for a picture with a shape of its own,
// such as an icon) and paints the tree under the root's concatenated transform
// (for a Stage: the stage's own coordinates), scaled by the scale factor. Invisible objects and
// their subtrees are not drawn, nor are objects used as masks; a masked object shows only inside
// its mask's filled area; a translucent container is blended as one layer. Text is shaped by
// Pango (Arabic right to left); decoded PNG images and text layouts are kept between frames and
// dropped when their bitmaps' bytes or their text fields go. Bad content (bytes that do not
// decode, NaN transforms, empty or huge text) draws what it can and never fails.
//
// `renderChanges` draws only what changed since the previous frame: the rows of pixels that the
// changes touch are cleared and drawn again, clipped, and everything outside them is left as it
// was. Finding what changed costs in proportion to the changes, not to the tree: parts of the tree
// that did not change, and what lies under invisible objects, are not looked at.
// The result is, pixel for pixel, what `render` draws, which always draws the whole frame.
//
// The image is 32-bit premultiplied ARGB in native byte order (SDL's ARGB8888 on little-endian
// machines), at most 8192 pixels a side; a scale that is not a positive number counts as 1. The
// renderer owns the image and its cairo and Pango state; it keeps no reference to the tree.
#pragma once

#include "runtime/display/DisplayObject.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace brisalm {

// What the image holds where the tree draws nothing.
enum class Ground { White, Clear };

class Renderer {
public:
    Renderer(double width, double height, double scale, Ground ground = Ground::White);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of `root`, replacing the previous one.
    void render(const DisplayObject& root);
    // Draws the parts of the frame of `root` that differ from the previous frame; returns the box
    // of pixels drawn again, whole rows (empty when nothing changed; the whole image the first
    // time).
    PixelRect renderChanges(const DisplayObject& root);
    // The objects that the last frame's search for changes looked at: few when little changed,
    // however large the tree; for tests and benchmarks.
    std::size_t lastDamageVisits() const;

    double scale() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // The last frame's pixels, `stride()` bytes a row; valid until the renderer goes.
    const std::uint8_t* pixels() const;
    int stride() const;
    // Writes the last frame as a PNG file; false when the file cannot be written.
    bool writePng(const std::filesystem::path& file) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace brisalm
