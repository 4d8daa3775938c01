// The packaged picture and text files, read as the panes' loaders read them: every picture drawn
// and different, with a scene that its two scripted clips step and reset; a text file for every
// character but 12 and 22, holding the character's name and text.
#include "CharacterData.h"
#include "DocumentLookup.h"
#include "tool/TextFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace brisalm::anim {
namespace {

using content::test::characterRow;
using content::test::hasTextFile;
using content::test::stemOf;

constexpr int characters = 100;
constexpr double areaWidth = 400; // the page's pane area, where a pane shows its file
constexpr double areaHeight = 440;

std::string picturePath(int n) {
    return "images/image_" + stemOf(n) + ".anim";
}
std::string textPath(int n) {
    return "text/text_" + stemOf(n) + ".anim";
}

// A clip of the file that holds both scripted clips, and their placements in it.
struct ScriptedScene {
    const ClipSymbol* parent = nullptr;
    const Placement* advance = nullptr;
    const Placement* reset = nullptr;
};

ScriptedScene findScene(const Document& document) {
    for (const auto& [name, each] : document.symbols) {
        const auto* clip = std::get_if<ClipSymbol>(&each.body);
        if (!clip) {
            continue;
        }
        ScriptedScene scene{.parent = clip};
        for (const Placement& placement : clip->placements) {
            const Symbol& child = document.symbols.at(placement.symbol);
            if (child.className == "PictureAdvanceClip") {
                scene.advance = &placement;
            } else if (child.className == "PictureResetClip") {
                scene.reset = &placement;
            }
        }
        if (scene.advance && scene.reset) {
            return scene;
        }
    }
    return {};
}

std::size_t pathCount(const Document& document) {
    std::size_t paths = 0;
    for (const auto& [name, each] : document.symbols) {
        if (const auto* shape = std::get_if<ShapeSymbol>(&each.body)) {
            paths += shape->paths.size();
        }
    }
    return paths;
}

bool hasDeclarativeActions(const Document& document) {
    for (const auto& [name, each] : document.symbols) {
        if (const auto* clip = std::get_if<ClipSymbol>(&each.body); clip && !clip->actions.empty()) {
            return true;
        }
    }
    return false;
}

TEST(PictureFiles, EachIsDrawnToThePaneAreaWithAScriptedSceneAndNoOtherCode) {
    for (int n = 1; n <= characters; ++n) {
        std::string error;
        const auto document = test::readPackaged(picturePath(n), error);
        ASSERT_TRUE(document) << error;
        EXPECT_EQ(document->stageWidth, areaWidth) << n;
        EXPECT_EQ(document->stageHeight, areaHeight) << n;
        EXPECT_GE(pathCount(*document), 20u) << n << ": a drawn picture, not a blank one";
        EXPECT_FALSE(hasDeclarativeActions(*document)) << n;

        const ScriptedScene scene = findScene(*document);
        ASSERT_NE(scene.parent, nullptr) << n << ": no clip holds both scripted clips";
        EXPECT_GE(test::clipOf(*document, scene.advance->symbol)->frames, 120) << n;
        EXPECT_GE(test::clipOf(*document, scene.reset->symbol)->frames, 10) << n;
        // The advance must leave a frame of its parent to the reset, or the parent never comes back.
        EXPECT_TRUE(scene.reset->from > scene.advance->to || scene.reset->to < scene.advance->from) << n;
        EXPECT_GT(scene.parent->frames, scene.advance->to - scene.advance->from + 1) << n;
        EXPECT_TRUE(scene.parent->stopped) << n << ": the scene rests until its clips move it";
    }
}

// Each picture is a character's own: no two files draw the same symbols.
TEST(PictureFiles, NoTwoPicturesAreTheSame) {
    std::set<std::string> drawings;
    for (int n = 1; n <= characters; ++n) {
        std::ifstream in(std::string(BRISALM_PACKAGE_DIR) + "/" + picturePath(n), std::ios::binary);
        const auto document = nlohmann::json::from_cbor(in, true, false);
        ASSERT_FALSE(document.is_discarded()) << n;
        drawings.insert(document["symbols"].dump());
    }
    EXPECT_EQ(drawings.size(), static_cast<std::size_t>(characters));
}

TEST(TextFiles, EveryCharacterButTwelveAndTwentyTwoHasOneWithItsNameAndText) {
    namespace fs = std::filesystem;
    for (int n = 1; n <= characters; ++n) {
        const bool exists = fs::exists(fs::path(BRISALM_PACKAGE_DIR) / textPath(n));
        ASSERT_EQ(exists, hasTextFile(n)) << textPath(n);
        if (!exists) {
            continue;
        }
        std::string error;
        const auto document = test::readPackaged(textPath(n), error);
        ASSERT_TRUE(document) << error;
        EXPECT_FALSE(hasDeclarativeActions(*document)) << n;
        EXPECT_EQ(document->stageWidth, areaWidth) << n;
        EXPECT_EQ(document->stageHeight, areaHeight) << n;
        const auto texts = test::textsOf(*document, document->root);
        EXPECT_NE(std::find(texts.begin(), texts.end(), characterRow(n).name), texts.end()) << n;
        EXPECT_NE(std::find(texts.begin(), texts.end(), characterRow(n).text), texts.end()) << n;
        for (const auto& [name, each] : document->symbols) {
            if (const auto* text = std::get_if<TextSymbol>(&each.body)) {
                EXPECT_EQ(text->format.direction, TextDirection::RightToLeft) << n << " " << name;
                EXPECT_LE(text->width, areaWidth) << n << " " << name;
                EXPECT_LE(text->height, areaHeight) << n << " " << name;
            }
        }
    }
}

// A real text may be longer than ours: the text file sets it smaller rather than cut it off.
TEST(TextFiles, ALongerTextIsSetSmallerToFitThePaneArea) {
    auto bodySize = [](const std::string& text) {
        content::Character character{
            .number = 1, .letter = shell::letterTable[0], .name = "ابتسام", .text = text};
        const auto document = content::buildTextFile(character);
        return document["symbols"]["CardBody"]["size"].get<double>();
    };
    std::string longText;
    while (longText.size() < 1600) {
        longText += characterRow(1).text + " ";
    }
    EXPECT_LT(bodySize(longText), bodySize(characterRow(1).text));
}

} // namespace
} // namespace brisalm::anim
