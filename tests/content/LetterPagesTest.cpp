// The letter pages of main.anim against the character table: every character's entry on the page
// of its letter, three levels below the root, and the sign popup over the pages.
#include "CharacterData.h"
#include "MainFileFixture.h"

#include <algorithm>
#include <map>

namespace brisalm::anim {
namespace {

using content::test::characterRow;
using content::test::characterRows;
using content::test::letterPageFrame;
using content::test::rowsOfLetter;
using test::collectTexts;
using test::covering;
using test::MainFile;
using test::textsOf;

// Root frames, both ends included: 4 to 27 makes 24 pages, one for each letter.
constexpr int firstLetterPage = 4;
constexpr int lastLetterPage = 27;
constexpr int rowHeight = 64; // an entry's main button is a finger's height at least
// A letter with twelve characters or more gets a scrolling list; one with eleven stands still.
constexpr std::size_t longList = 12;

// One CharacterEntry found below the root: the chain of placements that leads to it.
struct Found {
    // The pointers lead into the parsed document and own nothing, so they are good only as long as
    // it lives. For an entry in its proper place, index 0 is the clip on the root frame, 1 the
    // clip holding the entries and 2 the entry.
    std::vector<const Placement*> chain; // from the root's placement down to the entry's own
};

// Walks the placements depth first, with `chain` as the path to the current one. An entry is filed
// under its number with a copy of that path, and the walk does not go inside it. Each number has a
// vector, so a character placed twice shows up as two finds instead of one hiding the other.
void findEntries(const Document& document, const ClipSymbol& clip, std::vector<const Placement*>& chain,
                 std::map<std::int64_t, std::vector<Found>>& out) {
    for (const Placement& placement : clip.placements) {
        chain.push_back(&placement);
        const Symbol& symbol = document.symbols.at(placement.symbol);
        if (symbol.className == "CharacterEntry") {
            // std::get throws if the entry's parameter is not an integer, so a wrongly typed
            // number cannot slip through.
            out[std::get<std::int64_t>(symbol.param)].push_back({chain});
        } else if (const auto* child = std::get_if<ClipSymbol>(&symbol.body); child && chain.size() < 6) {
            // The limit lets entries down to six levels be found. One at the wrong depth is
            // therefore reported by its chain length instead of as missing.
            findEntries(document, *child, chain, out);
        }
        // Takes off what this round pushed, so the next sibling starts from its parent's path
        // again.
        chain.pop_back();
    }
}

class LetterPages : public MainFile {
protected:
    static void SetUpTestSuite() {
        // The base set-up has to come first, because the walk below reads document() and root().
        MainFile::SetUpTestSuite();
        std::vector<const Placement*> chain;
        findEntries(document(), root(), chain, s_entries);
    }
    static const std::map<std::int64_t, std::vector<Found>>& entries() { return s_entries; }

private:
    static inline std::map<std::int64_t, std::vector<Found>> s_entries;
};

TEST_F(LetterPages, TheTableListsAHundredCharactersTwoLettersWithLongLists) {
    ASSERT_EQ(characterRows().size(), 100u);
    std::size_t longLetters = 0;
    for (const shell::Letter& letter : shell::letterTable) {
        const auto rows = rowsOfLetter(std::string(letter.label));
        EXPECT_FALSE(rows.empty()) << letter.label;
        longLetters += rows.size() >= longList ? 1 : 0;
    }
    // The number of long lists is fixed here because the page test below expects the same number
    // of list holders on the root.
    EXPECT_EQ(longLetters, 2u);
}

// entry, the clip that holds it, the clip on the root frame, the root: the entry's code walks up
// exactly three parents to the root. Long lists scroll in a list holder, short ones stand still.
TEST_F(LetterPages, EveryCharacterHasOneEntryOnItsLetterPageThreeLevelsBelowTheRoot) {
    // A hundred different numbers here, together with the lookup of every row below, rules out an
    // entry whose number is not in the table.
    EXPECT_EQ(entries().size(), 100u);
    for (const auto& row : characterRows()) {
        const auto found = entries().find(row.number);
        ASSERT_NE(found, entries().end()) << "no entry for " << row.number;
        ASSERT_EQ(found->second.size(), 1u) << "entries for " << row.number;
        const auto& chain = found->second[0].chain;
        // Ends the test on a wrong length, since the lines below index into the chain.
        ASSERT_EQ(chain.size(), 3u) << row.number;
        const int page = letterPageFrame(row.letter);
        // First and last frame are both the letter's page, so the list is on no other page.
        EXPECT_EQ(chain[0]->from, page) << row.number;
        EXPECT_EQ(chain[0]->to, page) << row.number;
        const bool scrolls = rowsOfLetter(row.letter).size() >= longList;
        EXPECT_EQ(chain[0]->name, scrolls ? "listHolder" : "entries") << row.number;
        EXPECT_EQ(chain[1]->name, scrolls ? "vertical" : "list") << row.number;
        EXPECT_EQ(symbol(chain[0]->symbol).className,
                  scrolls ? std::optional<std::string>("ListHolder") : std::nullopt)
            << row.number;
        EXPECT_FALSE(symbol(chain[1]->symbol).className) << row.number;
        for (const Placement* between : {chain[0], chain[1]}) {
            EXPECT_EQ(clip(between->symbol).frames, 1) << between->symbol;
        }
    }
}

TEST_F(LetterPages, EntriesHoldTheirNamedButtonsAndASilentHoldCheck) {
    for (const auto& [n, found] : entries()) {
        const std::string& entrySymbol = found.at(0).chain.back()->symbol;
        const ClipSymbol& entry = clip(entrySymbol);
        EXPECT_EQ(entry.frames, 1) << n; // its frame action must run once
        // Exactly the two buttons and the check clip looked up below; a fourth placement would
        // fail here.
        ASSERT_EQ(entry.placements.size(), 3u) << n;
        const std::string number = std::to_string(n);
        // The names carry the number: character 7 has cb7 and cv7.
        for (const std::string& button : {"cb" + number, "cv" + number}) {
            EXPECT_TRUE(isButton(onlySymbol(entry, button))) << button;
        }
        // Gathers the texts of the button's up state. The name may be any one of them, so other
        // labels on the button do no harm.
        const auto main = textsOf(document(), onlySymbol(entry, "cb" + number));
        EXPECT_NE(std::find(main.begin(), main.end(), characterRow(static_cast<int>(n)).name), main.end())
            << "cb" << n << " shows the character's name";

        const std::string& checkSymbol = onlySymbol(entry, "check");
        const ClipSymbol& check = clip(checkSymbol);
        // The clip draws nothing and runs no action; all it has is a playhead moving over at least
        // six frames. That is why it must not be stopped.
        EXPECT_GE(check.frames, 6) << n;
        EXPECT_TRUE(check.actions.empty()) << n;
        EXPECT_TRUE(check.placements.empty()) << n << ": check shows nothing";
        EXPECT_FALSE(check.stopped) << n;
        EXPECT_FALSE(symbol(checkSymbol).className) << n;
    }
}

TEST_F(LetterPages, EntriesStandTopToBottomInNumberOrderBelowTheHeading) {
    for (const shell::Letter& letter : shell::letterTable) {
        const auto rows = rowsOfLetter(std::string(letter.label));
        double previousY = -1;
        for (const auto* row : rows) {
            // Positions are relative to the parent, so the height on the page is the sum along the
            // chain: a holder at 150, a list at 0 and an entry at 64 give 214.
            const auto& chain = entries().at(row->number).at(0).chain;
            const double top = chain[0]->keyframes.at(0).y + chain[1]->keyframes.at(0).y;
            const double y = top + chain[2]->keyframes.at(0).y;
            EXPECT_GE(top, 150) << "below the heading: " << row->number;
            // Rows come in number order, so each entry must stand at least 64 below the one
            // before. Starting from -1, the first entry needs only 63, which leaves its place to
            // the heading check above.
            EXPECT_GE(y, previousY + rowHeight) << row->number;
            previousY = y;
        }
    }
}

TEST_F(LetterPages, LongListsScrollInAWindowOnThePage) {
    const auto holders = named(root(), "listHolder");
    EXPECT_EQ(holders.size(), 2u);
    for (const Placement* holder : holders) {
        const Bounds window = listWindow(holder->symbol);
        // The window is measured inside the holder, so the holder's own y is added before
        // comparing with the stage's 800.
        EXPECT_LE(holder->keyframes.at(0).y + window.bottom(), 800) << "the window ends on the stage";
        const ClipSymbol& list = clip(onlySymbol(clip(holder->symbol), "vertical"));
        // Each placement counts as one row of the least height: twelve make 768, and the window
        // must be lower than that or there is nothing to scroll.
        EXPECT_LT(window.height, static_cast<double>(list.placements.size()) * rowHeight)
            << "the list is longer than its window";
    }
}

TEST_F(LetterPages, TheSignPopupLiesOverThePagesAndUnderTheMenu) {
    const auto popups = named(root(), "characterSign");
    ASSERT_EQ(popups.size(), 1u);
    const Placement& popup = *popups[0];
    EXPECT_EQ(popup.from, firstLetterPage);
    EXPECT_EQ(popup.to, lastLetterPage);
    const ClipSymbol& sign = clip(popup.symbol);
    // One empty frame and then one for each of the hundred characters. The popup is stopped, so it
    // stays on a frame until it is sent to another.
    EXPECT_EQ(sign.frames, 101);
    EXPECT_TRUE(sign.stopped);
    EXPECT_FALSE(symbol(popup.symbol).className);
    EXPECT_TRUE(sign.actions.empty());
    for (const Placement* other : covering(root(), firstLetterPage)) {
        const bool overlay = other->name == "Cmenu" || other->name == "messageExit";
        if (other != &popup) {
            // Compares two truths, so it works both ways: the menu and the exit message must lie
            // above the popup, and everything else on the page must not.
            EXPECT_EQ(other->depth > popup.depth, overlay) << other->name << " " << other->symbol;
        }
    }
}

// Frame N + 1 holds character N's sign clip alone; the clips of these characters close the popup
// at their end frame F, the others loop.
TEST_F(LetterPages, EachSignFrameHoldsItsCharactersSignClip) {
    const std::map<int, int> endFrames{
        {2, 122},  {3, 145},  {4, 117}, {9, 93},   {10, 120}, {11, 103}, {14, 140}, {15, 124}, {19, 96},
        {20, 107}, {22, 101}, {23, 78}, {24, 108}, {25, 88},  {26, 112}, {28, 106}, {29, 83},  {30, 98},
        {31, 86},  {32, 80},  {33, 72}, {34, 118}, {36, 87},  {38, 70},  {39, 62},  {42, 77},  {43, 102},
        {48, 142}, {52, 67},  {53, 92}, {54, 109}, {58, 85},  {61, 71},  {63, 100}, {67, 76},  {72, 73},
        {79, 90},  {80, 116}, {89, 63}, {94, 82},  {95, 121}, {96, 81},  {100, 75}};
    // A map silently drops a repeated key, so the count catches a character listed twice as well
    // as one left out.
    ASSERT_EQ(endFrames.size(), 43u);
    const ClipSymbol& popup = clip(onlySymbol(root(), "characterSign"));
    EXPECT_TRUE(covering(popup, 1).empty()) << "frame 1 shows no sign clip";
    for (int n = 1; n <= 100; ++n) {
        // Character 1 is on frame 2 and character 100 on frame 101, the popup's last.
        const auto shown = covering(popup, n + 1);
        ASSERT_EQ(shown.size(), 1u) << n;
        EXPECT_EQ(shown[0]->from, n + 1) << n;
        EXPECT_EQ(shown[0]->to, n + 1) << n;
        const Symbol& sign = symbol(shown[0]->symbol);
        const ClipSymbol& signClip = clip(shown[0]->symbol);
        EXPECT_TRUE(signClip.actions.empty()) << n;
        EXPECT_FALSE(signClip.stopped) << n;
        EXPECT_GT(signClip.frames, 1) << n << ": an animation";
        const auto end = endFrames.find(n);
        if (end == endFrames.end()) {
            EXPECT_FALSE(sign.className) << n;
            continue;
        }
        EXPECT_EQ(sign.className, "SignClip") << n;
        // The parameter must be held as a 64-bit integer; the same number held as another type
        // would not compare equal.
        EXPECT_EQ(sign.param, ClassParam(std::int64_t{end->second})) << n;
        // The end frame has to exist in the clip: character 2 closes at 122, so a clip of 121
        // frames would never get there.
        EXPECT_GE(signClip.frames, end->second) << n;
    }
    // No character above ends at frame 128, so a SignClip with that parameter is none of the
    // popup's signs. The document must hold exactly one.
    std::size_t further = 0;
    for (const auto& [name, each] : document().symbols) {
        if (each.className == "SignClip" && each.param == ClassParam(std::int64_t{128})) {
            ++further;
            EXPECT_TRUE(named(root(), name).empty()) << "its parent is not the root";
        }
    }
    EXPECT_EQ(further, 1u);
}

} // namespace
} // namespace brisalm::anim
