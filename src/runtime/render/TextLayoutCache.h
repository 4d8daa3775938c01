// TextLayoutCache: the Pango layout of each text field, built at its first drawing and built again
// only when the field's `revision()` changes.
//
// Keyed by the field's identity without holding it; `evictDead` drops the layouts of fields that
// have gone. A layout places the text in the field's box: the font from the format (family, size
// in pixels, bold), wrapping at the box width when the field wraps, the alignment, and the base
// direction (forced, or for Auto found from the text's first strong character). Alignment is
// always physical: Left is the box's left edge also for right-to-left text. Private to the
// renderer.
#pragma once

#include "runtime/display/TextField.h"
#include "runtime/render/CairoHandles.h"

#include <map>
#include <memory>
#include <vector>

namespace brisalm::render {

// A field's layout with its glyph runs as Pango places them, line by line from the top, taken once
// per layout, so that drawing a frame walks a list instead of making a Pango iterator.
struct LaidOutText {
    struct Run {
        PangoLayoutRun* run; // owned by the layout; null at a line's end
        PangoRectangle logical;
        int baseline;
        std::size_t nextLine; // the index of the next line's first run, or the count at the last
    };
    LayoutPtr layout;
    std::vector<Run> runs;
    int logicalWidth = 0; // of the whole layout, in Pango units
};

class TextLayoutCache {
public:
    // The layout of the field as it is now (owned by the cache), or null when there is nothing to
    // lay out: no text, or a box or font size that cannot be drawn.
    const LaidOutText* find(cairo_t* cr, const TextField& field);
    void evictDead();

private:
    struct Entry {
        unsigned revision;
        LaidOutText text;
    };
    std::map<std::weak_ptr<const EventDispatcher>, Entry, std::owner_less<>> m_layouts;
    // The layout of a field that no shared_ptr owns, which therefore cannot be a key.
    LaidOutText m_unowned;
};

} // namespace brisalm::render
