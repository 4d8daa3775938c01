// The packaged main.anim, read once per test program as the app reads it.
#pragma once

#include "DocumentLookup.h"
#include "runtime/display/Geometry.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace brisalm::anim::test {

// Holds the packaged document in one static optional that the suite's tests share, and gives them
// typed lookups into it. A lookup goes from a name to a Symbol, from there to its ClipSymbol body,
// and from a clip to its placements by instance name; root() starts that chain at the document's
// root symbol. The helpers dereference the shared document without a check, so they depend on
// SetUpTestSuite having filled it. A symbol of another kind makes std::get throw instead of
// recording a failed expectation.
class MainFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A repeated setup in the same process keeps the document already read.
        if (!s_document) {
            std::string error;
            s_document = readPackaged("main.anim", error);
            ASSERT_TRUE(s_document) << error << " (main.anim is built by the package target)";
        }
    }

    static const Document& document() { return *s_document; }
    static const Symbol& symbol(const std::string& name) { return symbolOf(document(), name); }
    static const ClipSymbol& clip(const std::string& name) { return std::get<ClipSymbol>(symbol(name).body); }
    static const ClipSymbol& root() { return clip(document().root); }

    static std::vector<const Placement*> named(const ClipSymbol& owner, const std::string& name) {
        return namedIn(owner, name);
    }
    // The symbol of the one placement called `name`, which must exist.
    static const std::string& onlySymbol(const ClipSymbol& owner, const std::string& name) {
        auto found = named(owner, name);
        // The expectation does not stop the helper: with no match at(0) throws and ends the test,
        // with several the first is returned after the failure is recorded.
        EXPECT_EQ(found.size(), 1u) << name;
        return found.at(0)->symbol;
    }
    static bool isButton(const std::string& name) {
        return std::holds_alternative<ButtonSymbol>(symbol(name).body);
    }
    // The window of the list holder `holder`: a ListHolder whose content `vertical` and scroll
    // area `scrollArea`, above it, stand at its origin, the area a rectangle scaled to the window.
    static brisalm::Bounds listWindow(const std::string& holder) {
        EXPECT_TRUE(isClassed(document(), holder, "ListHolder")) << holder;
        const ClipSymbol& list = clip(holder);
        const auto vertical = named(list, "vertical");
        const auto area = named(list, "scrollArea");
        if (vertical.size() != 1 || area.size() != 1) {
            // The ASSERT macros cannot be used in a function that returns a value, so a failure is
            // added and empty bounds returned before anything indexes the vectors.
            ADD_FAILURE() << holder << ": one vertical and one scrollArea";
            return {};
        }
        EXPECT_FALSE(vertical[0]->mask) << holder << ": the area makes the mask";
        EXPECT_GT(area[0]->depth, vertical[0]->depth) << holder;
        EXPECT_TRUE(isClassed(document(), area[0]->symbol, "IOSScrollArea")) << holder;
        const Keyframe& at = area[0]->keyframes.at(0);
        const Keyframe& content = vertical[0]->keyframes.at(0);
        EXPECT_EQ(at.x, content.x) << holder << ": the window's corner on the content's corner";
        EXPECT_EQ(at.y, content.y) << holder;
        const ClipSymbol& areaClip = clip(area[0]->symbol);
        const auto* placeholder = std::get_if<ShapeSymbol>(&symbol(areaClip.placements.at(0).symbol).body);
        const auto* rect =
            placeholder ? std::get_if<Rect>(&placeholder->paths.at(0).commands.at(0)) : nullptr;
        if (!rect) {
            ADD_FAILURE() << holder << ": the area's placeholder is a rectangle";
            return {};
        }
        // The rectangle is in the area's own space, so it is scaled before the placement's
        // position is added: with at.x 10, scaleX 3, rect->x 2 and rect->w 5, the left edge is 16
        // and the width 15.
        return brisalm::Bounds::of(at.x + rect->x * at.scaleX, at.y + rect->y * at.scaleY,
                                   rect->w * at.scaleX, rect->h * at.scaleY);
    }

private:
    static inline std::optional<Document> s_document;
};

} // namespace brisalm::anim::test
