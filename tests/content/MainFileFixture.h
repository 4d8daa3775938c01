// The packaged main.anim, read once per test program as the app reads it.
#pragma once

#include "DocumentLookup.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace brisalm::anim::test {

class MainFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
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
        EXPECT_EQ(found.size(), 1u) << name;
        return found.at(0)->symbol;
    }
    static bool isButton(const std::string& name) {
        return std::holds_alternative<ButtonSymbol>(symbol(name).body);
    }

private:
    static inline std::optional<Document> s_document;
};

} // namespace brisalm::anim::test
