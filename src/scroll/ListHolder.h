// ListHolder: the clip that makes one part of a screen scroll. It holds a scroll area and the
// content clip `vertical` that the area drags, both placed in its artwork, and gives the area its
// set-up at creation: vertical scrolling, then `vertical` as the content. A new holder shows its
// content at the start; no scroll position outlives the holder.
//
// A holder whose artwork lacks the area or the content stays still: it shows its artwork and
// scrolls nothing.
#pragma once

#include "runtime/display/Clip.h"

namespace brisalm::scroll {

class IOSScrollArea;

class ListHolder : public Clip {
public:
    static std::shared_ptr<ListHolder> create();

    // The holder's scroll area; null when its artwork has none.
    std::shared_ptr<IOSScrollArea> area() const;

protected:
    ListHolder();

private:
    void setUp();
};

} // namespace brisalm::scroll
