// The packaged main.anim, read as the app reads it: the screen map, the named controls that the
// app's classes look up, and the frames each must cover.
#include "MainFileFixture.h"
#include "runtime/media/Sound.h"
#include "shell/LinkSettings.h"

#include <algorithm>
#include <map>

namespace brisalm::anim {
namespace {

// Compares the packaged document with tables of expected names, frames, depths and texts. The two
// letter arrays run in parallel: one index gives a letter's label, the glyph on its button and,
// added to firstLetterPage, its frame. Most checks find a placement by instance name on the root,
// follow it to its symbol, and compare frame spans, classes or texts there. The tests only read
// the shared document, so their order does not matter.
const std::vector<std::string> letterLabels{"alef", "baa",  "taa",   "thaa", "geem", "khaa", "daal",  "raa",
                                            "zeen", "seen", "sheen", "saad", "ttaa", "aeen", "gheen", "faa",
                                            "kaaf", "caaf", "laam",  "meem", "noon", "haa",  "wawo",  "yaa"};
// The order must match letterLabels entry by entry. The labels alone can mislead: index 16 pairs
// "kaaf" with ق, and index 17 pairs "caaf" with ك.
const std::vector<std::string> letterGlyphs{"ا", "ب", "ت", "ث", "ج", "خ", "د", "ر", "ز", "س", "ش", "ص",
                                            "ط", "ع", "غ", "ف", "ق", "ك", "ل", "م", "ن", "ه", "و", "ي"};
// The 24 letters take frames 4 to 27.
constexpr int firstLetterPage = 4;
// The 100 character pages take frames 36 to 135, which makes the last one the root's last frame.
constexpr int firstCharacterPage = 36;
constexpr int characters = 100;

using test::MainFile;

TEST_F(MainFile, RootIsTheRootTimelineWithNoDeclarativeActions) {
    EXPECT_EQ(document().stageWidth, 480);
    EXPECT_EQ(document().stageHeight, 800);
    EXPECT_EQ(document().frameRate, 30);
    // className is optional, and an empty optional equals no string, so a root without a class
    // fails here too.
    EXPECT_EQ(symbol(document().root).className, "RootTimeline");
    EXPECT_EQ(root().frames, 135);
    EXPECT_FALSE(root().stopped);
    // Every clip that names a class gets its frame actions from that class alone.
    for (const auto& [name, each] : document().symbols) {
        if (each.className) {
            if (const auto* timeline = std::get_if<ClipSymbol>(&each.body)) {
                EXPECT_TRUE(timeline->actions.empty()) << name << " (" << *each.className << ")";
            }
        }
    }
}

TEST_F(MainFile, EveryLabelSitsOnItsFrame) {
    std::map<std::string, int> expected{{"main", 2}, {"abc", 3}, {"AboutUs", 29}, {"ContactUs", 30}};
    for (std::size_t i = 0; i < letterLabels.size(); ++i) {
        // For example "baa", at index 1, is expected on frame 5.
        expected[letterLabels[i]] = firstLetterPage + static_cast<int>(i);
    }
    for (int n = 1; n <= characters; ++n) {
        // The numbering starts at 1, hence the step back: cb1 falls on 36 and cb100 on 135.
        expected["cb" + std::to_string(n)] = firstCharacterPage - 1 + n;
    }
    // Comparing whole maps also catches a label too many. The expected map has 4 + 24 + 100 = 128
    // entries.
    EXPECT_EQ(root().labels, expected);
}

// Both ends are inclusive and count from 1, so equal values mean a control shown on a single
// frame.
struct ControlSpan {
    std::string name;
    int from;
    int to;
};

// Controls that must stay one object across the frames they cover: exactly one placement each.
TEST_F(MainFile, EachRootControlIsOnePlacementOverItsFrames) {
    // Not const, because the 24 letter buttons are appended below, each on frame 3 alone.
    std::vector<ControlSpan> table{
        {"intro", 1, 1},     {"home", 2, 135},         {"abc", 2, 135},         {"menuButton", 2, 135},
        {"exitApp", 2, 135}, {"backk", 2, 135},        {"messageExit", 2, 135}, {"Cmenu", 2, 135},
        {"main", 2, 2},      {"contactPanel", 30, 30}, {"nextIt", 36, 135},     {"previousIt", 36, 135},
        {"ti", 36, 135},
    };
    for (const auto& label : letterLabels) {
        table.push_back({label + "_btn", 3, 3});
    }
    for (const ControlSpan& control : table) {
        auto found = named(root(), control.name);
        // Fatal, since the next lines read found[0]. The count also rejects a control split into
        // two placements that together cover the same frames.
        ASSERT_EQ(found.size(), 1u) << control.name;
        EXPECT_EQ(found[0]->from, control.from) << control.name;
        EXPECT_EQ(found[0]->to, control.to) << control.name;
    }
    for (const char* button :
         {"home", "abc", "menuButton", "exitApp", "backk", "main", "nextIt", "previousIt"}) {
        EXPECT_TRUE(isButton(onlySymbol(root(), button))) << button;
    }
}

TEST_F(MainFile, EveryCharacterPageBringsItsOwnPaneHolder) {
    auto holders = named(root(), "cb1_m");
    // The total matters together with the loop: 100 holders, and exactly one for each of 100
    // frames, leave no holder that spans several pages or lies outside them.
    ASSERT_EQ(holders.size(), static_cast<std::size_t>(characters));
    for (int frame = firstCharacterPage; frame < firstCharacterPage + characters; ++frame) {
        auto covering = std::count_if(holders.begin(), holders.end(), [frame](const Placement* p) {
            return p->from == frame && p->to == frame;
        });
        EXPECT_EQ(covering, 1) << "frame " << frame;
    }
}

// The frames and the stopped flag belong to the control's own timeline, not to the root's.
struct ClassedClip {
    std::string instance;
    std::string className;
    int frames;
    bool stopped;
};

TEST_F(MainFile, ControlsAreClipsOfTheirClasses) {
    const std::vector<ClassedClip> table{
        {"messageExit", "ExitDialog", 2, false},     {"Cmenu", "SideMenu", 2, false},
        {"soundToggle", "SoundToggle", 2, false},    {"ti", "PaneToggle", 2, true},
        {"contactPanel", "ContactPanel", 34, false},
    };
    for (const ClassedClip& control : table) {
        auto found = named(root(), control.instance);
        // Without this the loop below would pass for a missing control. There can be several
        // placements, as with soundToggle, and each must lead to a clip of the class.
        ASSERT_FALSE(found.empty()) << control.instance;
        for (const Placement* placement : found) {
            EXPECT_EQ(symbol(placement->symbol).className, control.className) << control.instance;
            EXPECT_EQ(clip(placement->symbol).frames, control.frames) << control.instance;
            EXPECT_EQ(clip(placement->symbol).stopped, control.stopped) << control.instance;
        }
    }
    const Symbol& intro = symbol(onlySymbol(root(), "intro"));
    EXPECT_EQ(intro.className, "IntroClip");
    // std::get throws if the parameter holds another type than a 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(intro.param), 94);
    // The clip must be at least as long as the number in its parameter, so that a frame with that
    // number exists.
    EXPECT_GE(clip(onlySymbol(root(), "intro")).frames, 94);
}

TEST_F(MainFile, MainAndLetterScreensEachPlaceTheirOwnSoundToggle) {
    auto toggles = named(root(), "soundToggle");
    ASSERT_EQ(toggles.size(), 2u);
    std::vector<std::pair<int, int>> spans;
    for (const Placement* toggle : toggles) {
        spans.emplace_back(toggle->from, toggle->to);
    }
    // Sorted so that the test does not depend on the order in which the document lists the two
    // placements.
    std::sort(spans.begin(), spans.end());
    // One toggle spanning frames 2 to 3 would not do: each screen needs a placement that begins
    // and ends with it.
    EXPECT_EQ(spans, (std::vector<std::pair<int, int>>{{2, 2}, {3, 3}}));
}

// The frames here count on the owner's timeline. For example playSound on 2 to 2 is the second
// frame of the toggle, whichever root frame shows it.
struct ChildButton {
    std::string owner; // instance name on the root
    std::string name;
    int from;
    int to;
};

TEST_F(MainFile, SwitchesHoldTheirButtonsOnTheirFrames) {
    const std::vector<ChildButton> table{
        {"Cmenu", "otherApp", 2, 2},
        {"Cmenu", "facebook", 2, 2},
        {"Cmenu", "linkedin", 2, 2},
        {"Cmenu", "contactUs", 2, 2},
        {"Cmenu", "aboutUs", 2, 2},
        {"Cmenu", "Emenu", 2, 2},
        {"messageExit", "yesExit", 2, 2},
        {"messageExit", "noExit", 2, 2},
        {"messageExit", "closeApp", 2, 2},
        {"messageExit", "CE", 2, 2},
        {"soundToggle", "muteSound", 1, 1},
        {"soundToggle", "playSound", 2, 2},
        {"ti", "txt", 1, 1},
        {"ti", "image", 2, 2},
        {"contactPanel", "address", 1, 34},
        {"contactPanel", "tele1", 1, 34},
        {"contactPanel", "tele2", 1, 34},
        {"contactPanel", "tele3", 1, 34},
        {"contactPanel", "fax", 1, 34},
        {"contactPanel", "mail1", 1, 34},
        {"contactPanel", "web", 1, 34},
    };
    for (const ChildButton& child : table) {
        // Every placement of the owner is checked, so both sound toggles must hold their buttons.
        // That the owners exist is asserted in ControlsAreClipsOfTheirClasses, so a new owner in
        // this table needs a row there as well.
        for (const Placement* owner : named(root(), child.owner)) {
            auto found = named(clip(owner->symbol), child.name);
            ASSERT_EQ(found.size(), 1u) << child.owner << "." << child.name;
            EXPECT_EQ(found[0]->from, child.from) << child.owner << "." << child.name;
            EXPECT_EQ(found[0]->to, child.to) << child.owner << "." << child.name;
            EXPECT_TRUE(isButton(found[0]->symbol)) << child.owner << "." << child.name;
        }
    }
}

TEST_F(MainFile, OverlaysCoverEverythingTheExitDialogOnTop) {
    const int dialog = named(root(), "messageExit").at(0)->depth;
    const int menu = named(root(), "Cmenu").at(0)->depth;
    EXPECT_GT(dialog, menu);
    for (const Placement& placement : root().placements) {
        if (placement.name != "messageExit" && placement.name != "Cmenu") {
            // Strictly below the menu, and the menu is strictly below the dialog, so everything is
            // below the dialog without a second comparison. A placement at the menu's own depth
            // fails.
            EXPECT_LT(placement.depth, menu) << placement.name << " " << placement.symbol;
        }
    }
}

// The text shown by a button's up state, found through its layers.
std::optional<std::string> buttonText(const Document& document, const std::string& button) {
    const auto& up = std::get<ButtonSymbol>(document.symbols.at(button).body).up;
    // Only direct layers of the up state's clip are searched, and the first text among them wins;
    // a text nested in a further clip is not found.
    for (const Placement& layer : std::get<ClipSymbol>(document.symbols.at(up).body).placements) {
        if (const auto* text = std::get_if<TextSymbol>(&document.symbols.at(layer.symbol).body)) {
            return text->text;
        }
    }
    // An empty optional equals no glyph, so a button without a text fails the caller's comparison.
    return std::nullopt;
}

TEST_F(MainFile, LetterButtonsShowTheirLettersRightToLeftFromTheTopRight) {
    // The 24 buttons make six rows of four. Index 4 starts the second row and must stand straight
    // below index 0; index 5 must then lie left of index 4 at the same height.
    constexpr std::size_t columns = 4;
    std::vector<const Placement*> buttons;
    for (std::size_t i = 0; i < letterLabels.size(); ++i) {
        const std::string name = letterLabels[i] + "_btn";
        buttons.push_back(named(root(), name).at(0));
        EXPECT_EQ(buttonText(document(), buttons.back()->symbol), letterGlyphs[i]) << name;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Keyframe& at = buttons[i]->keyframes.at(0);
        // The first button of a row is left out here, since its predecessor ends the row above, at
        // the far left.
        if (i % columns != 0) {
            const Keyframe& before = buttons[i - 1]->keyframes.at(0);
            EXPECT_LT(at.x, before.x) << letterLabels[i] << " lies left of " << letterLabels[i - 1];
            EXPECT_EQ(at.y, before.y) << letterLabels[i];
        } else if (i > 0) {
            const Keyframe& above = buttons[i - columns]->keyframes.at(0);
            EXPECT_EQ(at.x, above.x) << letterLabels[i];
            EXPECT_GT(at.y, above.y) << letterLabels[i];
        }
    }
}

TEST_F(MainFile, TheLetterScreenStartsAPlayableSound) {
    ASSERT_EQ(root().sounds.size(), 1u);
    // Frame 3 is the one labelled "abc".
    EXPECT_EQ(root().sounds[0].frame, 3);
    const auto& sound = std::get<SoundSymbol>(symbol(root().sounds[0].sound).body);
    media::WavResult decoded = media::Sound::decodeWav(*sound.wav);
    // Fatal, because the checks below dereference the decoded sound.
    ASSERT_TRUE(decoded.sound);
    EXPECT_EQ(decoded.sound->channels(), 1);
    EXPECT_EQ(decoded.sound->sampleRate(), 22050);
    // 66150 sample frames, three seconds at the rate checked above.
    EXPECT_GE(decoded.sound->frameCount(), 22050u * 3) << "long enough to play on into a letter page";
}

// The contact screen shows what each row opens, as the build's link settings name it, so that a
// desktop without a dialer or a mail program still shows the number or the address.
TEST_F(MainFile, EveryContactRowShowsTheValueItOpens) {
    // Pairs the symbol that holds a row's text with the link the row opens. The left names are
    // symbol names, not instance names, so they are looked up in the document directly.
    const std::pair<const char*, const char*> rows[] = {
        {"ContactTele1ButtonDetail", shell::links::tele1},
        {"ContactTele2ButtonDetail", shell::links::tele2},
        {"ContactTele3ButtonDetail", shell::links::tele3},
        {"ContactFaxButtonDetail", shell::links::fax},
        {"ContactMailButtonDetail", shell::links::mail1},
        {"ContactWebButtonDetail", shell::links::web},
        {"ContactAddressButtonDetail", shell::links::address},
    };
    for (const auto& [name, link] : rows) {
        const auto* text = std::get_if<TextSymbol>(&symbol(name).body);
        ASSERT_NE(text, nullptr) << name;
        // An empty text is found in any string, so the substring check below would accept it.
        EXPECT_FALSE(text->text.empty()) << name;
        // The shown text must occur in the link unbroken: a link "tel:123" allows "123" but not "1
        // 23".
        EXPECT_NE(std::string_view(link).find(text->text), std::string_view::npos)
            << name << ": " << text->text;
        EXPECT_EQ(text->text.find(':'), std::string::npos) << name << " shows its scheme: " << text->text;
    }
}

TEST_F(MainFile, EveryTextIsArabicRightToLeftInAnInstalledArabicFont) {
    for (const auto& [name, each] : document().symbols) {
        if (const auto* text = std::get_if<TextSymbol>(&each.body)) {
            EXPECT_EQ(text->format.direction, TextDirection::RightToLeft) << name;
            EXPECT_TRUE(text->format.font == "Noto Sans Arabic" || text->format.font == "Noto Naskh Arabic")
                << name;
            // Centred text passes as well as right-aligned text; only Left is ruled out.
            EXPECT_NE(text->format.align, TextAlign::Left) << name;
            // The contact rows' numbers and addresses are written as they are dialled and typed; a
            // text that the app writes at run time (a download's percentage) is placed empty.
            const bool contactValue = name.starts_with("Contact") && name.ends_with("Detail");
            // In UTF-8 the characters U+0600 to U+067F begin with byte D8 or D9, which includes
            // the basic Arabic letters: ا is D8 A7 and ي is D9 8A. Neither byte can occur inside
            // another character's encoding, so a plain byte search is enough.
            const bool hasArabicLetter =
                text->text.find("\xD8") != std::string::npos || text->text.find("\xD9") != std::string::npos;
            EXPECT_TRUE(hasArabicLetter || contactValue || text->text.empty()) << name << ": " << text->text;
        }
    }
}

} // namespace
} // namespace brisalm::anim
