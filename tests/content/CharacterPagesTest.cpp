// The character pages of main.anim: each page's heading shows its character's name, and its pane
// holder `cb1_m` rests on the picture view with the character's panes on their own frames.
#include "CharacterData.h"
#include "MainFileFixture.h"
#include "app/ClassBindings.h"
#include "tool/CharacterTable.h"
#include "tool/PortraitLook.h"

#include <algorithm>
#include <set>

namespace brisalm::anim {
namespace {

using content::test::characterRow;
using content::test::hasTextFile;
using test::collectTexts;
using test::covering;
using test::MainFile;
using test::textsOf;

constexpr int characters = 100;

int pageFrame(int n) {
    return 35 + n;
}

struct Pane {
    const Placement* placement;
    std::string className;
    std::int64_t param;
};

class CharacterPages : public MainFile {
protected:
    static const Placement& holderOf(int n) {
        for (const Placement* holder : named(root(), "cb1_m")) {
            if (holder->from == pageFrame(n)) {
                return *holder;
            }
        }
        ADD_FAILURE() << "no cb1_m on page " << n;
        return *named(root(), "cb1_m").at(0);
    }
    // The holder's children that name a class, with their class and parameter.
    static std::vector<Pane> panesOf(const ClipSymbol& holder) {
        std::vector<Pane> panes;
        for (const Placement& placement : holder.placements) {
            const Symbol& each = symbol(placement.symbol);
            if (each.className && each.className->ends_with("Pane")) {
                panes.push_back({&placement, *each.className, std::get<std::int64_t>(each.param)});
            }
        }
        return panes;
    }
};

TEST_F(CharacterPages, EveryClassInTheMainFileIsOneTheAppBinds) {
    const auto registry = app::makeClassRegistry();
    for (const auto& [name, each] : document().symbols) {
        if (each.className) {
            EXPECT_TRUE(registry->has(*each.className)) << name << " names " << *each.className;
        }
    }
}

// The format's stopped flag, not code, holds a new holder on its picture view until the toggle
// moves it; each view's pane exists on its own frame alone.
TEST_F(CharacterPages, EachHolderRestsOnThePictureWithTheCharactersPanes) {
    for (int n = 1; n <= characters; ++n) {
        const Placement& placement = holderOf(n);
        EXPECT_EQ(placement.to, pageFrame(n)) << n;
        const ClipSymbol& holder = clip(placement.symbol);
        EXPECT_FALSE(symbol(placement.symbol).className) << n;
        EXPECT_EQ(holder.frames, 2) << n;
        EXPECT_TRUE(holder.stopped) << n;
        EXPECT_TRUE(holder.actions.empty()) << n;

        std::vector<std::tuple<std::string, std::int64_t, int, int>> expected{{"ImagePane", n, 1, 1}};
        if (hasTextFile(n)) {
            expected.emplace_back("TextPane", n, 2, 2);
        }
        std::vector<std::tuple<std::string, std::int64_t, int, int>> actual;
        for (const Pane& pane : panesOf(holder)) {
            actual.emplace_back(pane.className, pane.param, pane.placement->from, pane.placement->to);
            EXPECT_EQ(clip(pane.placement->symbol).frames, 1) << n << " " << pane.className;
        }
        EXPECT_EQ(actual, expected) << n;
    }
}

TEST_F(CharacterPages, PagesTwelveAndTwentyTwoScrollTheirTextInAListHolder) {
    for (int n : {12, 22}) {
        const ClipSymbol& holder = clip(holderOf(n).symbol);
        const auto lists = named(holder, "listHolder");
        ASSERT_EQ(lists.size(), 1u) << n;
        EXPECT_EQ(lists[0]->from, 2) << n;
        EXPECT_EQ(lists[0]->to, 2) << n;
        const Bounds window = listWindow(lists[0]->symbol);
        EXPECT_EQ(window.width, 400) << n << ": the pane area";
        EXPECT_EQ(window.height, 440) << n;
        const auto texts = textsOf(document(), onlySymbol(clip(lists[0]->symbol), "vertical"));
        EXPECT_NE(std::find(texts.begin(), texts.end(), characterRow(n).text), texts.end()) << n;
        EXPECT_NE(std::find(texts.begin(), texts.end(), characterRow(n).name), texts.end()) << n;
    }
}

TEST_F(CharacterPages, EachHeadingShowsTheCharactersName) {
    for (int n = 1; n <= characters; ++n) {
        std::vector<std::string> texts;
        for (const Placement* placement : covering(root(), pageFrame(n))) {
            if (placement->from == placement->to) {
                collectTexts(document(), placement->symbol, texts, 0);
            }
        }
        EXPECT_NE(std::find(texts.begin(), texts.end(), characterRow(n).name), texts.end()) << n;
    }
}

// The portraits suit the names: no boy is drawn with a headscarf, a bun, long hair, a flower,
// earrings or a necklace, no girl with a boy's short hair, and the girls' looks still vary.
TEST(Portraits, SuitTheFigureOfTheirName) {
    using namespace content;
    auto read = readCharacterTable(BRISALM_CHARACTER_TABLE);
    ASSERT_TRUE(read.table) << read.error;
    std::set<Hair> girlsHair;
    std::set<Accessory> girlsAccessories;
    for (const Character& character : read.table->all()) {
        const PortraitLook look = portraitLook(character.number, character.figure);
        if (character.figure == Figure::Boy) {
            EXPECT_TRUE(look.hair == Hair::Short || look.hair == Hair::Curly) << character.number;
            EXPECT_TRUE(look.accessory == Accessory::Glasses || look.accessory == Accessory::Hat ||
                        look.accessory == Accessory::BowTie)
                << character.number;
        } else {
            EXPECT_TRUE(look.hair == Hair::Long || look.hair == Hair::Bun || look.hair == Hair::Scarf)
                << character.number;
            girlsHair.insert(look.hair);
            girlsAccessories.insert(look.accessory);
        }
    }
    EXPECT_EQ(girlsHair.size(), 3u);
    EXPECT_GE(girlsAccessories.size(), 4u);
}

} // namespace
} // namespace brisalm::anim
