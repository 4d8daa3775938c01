/*
 * Finds the scroll area among the holder's direct children and prepares it from the script of
 * frame 1.
 */
#include "scroll/ListHolder.h"

#include "scroll/IOSScrollArea.h"

namespace brisalm::scroll {

std::shared_ptr<ListHolder> ListHolder::create() {
    return std::shared_ptr<ListHolder>(new ListHolder());
}

ListHolder::ListHolder() {
    addFrameScript(1, [this] { setUp(); });
}

std::shared_ptr<IOSScrollArea> ListHolder::area() const {
    for (const auto& child : children()) {
        if (auto area = std::dynamic_pointer_cast<IOSScrollArea>(child)) {
            return area;
        }
    }
    return nullptr;
}

void ListHolder::setUp() {
    auto area = this->area();
    // setType returns an error when it refuses, so true means stop; it must precede setItem, which
    // builds the indicators by type.
    if (!area || area->setType(IOSScrollArea::VERTICAL)) {
        return;
    }
    // A holder without its content keeps a window that scrolls nothing.
    (void)area->setItem("vertical");
}

} // namespace brisalm::scroll
