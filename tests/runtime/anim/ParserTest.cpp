/*
 * Feeds byte buffers to parseAnimation and checks either the Document that comes back or the kind
 * and place of the error. One test reads a data file and compares the parsed fields one by one.
 * The others build trees in memory, usually from a small fixture tree, and turn them into JSON or
 * CBOR bytes, so that the input differs from a good one in a known way. The limits on instances,
 * symbol chains and nesting are probed from both sides of each bound. The nesting test calls
 * TreeBuilder directly and so involves no symbols at all.
 */
#include "runtime/anim/Parser.h"

#include "AnimFixtures.h"
#include "DocumentDump.h"
#include "runtime/anim/Limits.h"
#include "runtime/anim/TreeBuilder.h"

#include <gtest/gtest.h>

namespace brisalm::anim::test {
namespace {

// Throws when the name is missing or the symbol is not a clip, which fails the test instead of
// reading a wrong body. The reference points into the document, so the ParseResult that owns it
// must outlive the use.
const ClipSymbol& clipOf(const Document& document, const std::string& name) {
    return std::get<ClipSymbol>(document.symbols.at(name).body);
}

// Goes through JSON bytes instead of handing the tree over, so the text reader is exercised along
// with the checks on the symbols.
ParseResult parseTree(const Json& tree) {
    return parseAnimation(jsonBytes(tree));
}

TEST(AnimParser, ReadsEveryFieldOfTheValidFile) {
    ParseResult result = parseAnimation(readDataFile("valid.json"));
    // The message after << is evaluated only on failure, so error() is not called on a good
    // result, and the assertion returns before document() could be called on a bad one.
    ASSERT_TRUE(result.ok()) << result.error().describe();
    const Document& doc = result.document();
    EXPECT_EQ(doc.version, 1);
    EXPECT_EQ(doc.frameRate, 24);
    EXPECT_EQ(doc.stageWidth, 320);
    EXPECT_EQ(doc.stageHeight, 640);
    EXPECT_EQ(doc.root, "Main");

    const Symbol& main = doc.symbols.at("Main");
    EXPECT_EQ(main.className, "RootTimeline");
    // std::get throws if the parameter was kept as another type, so this also checks that a whole
    // number is held as an integer.
    EXPECT_EQ(std::get<std::int64_t>(main.param), 7);
    const ClipSymbol& clip = clipOf(doc, "Main");
    EXPECT_EQ(clip.frames, 3);
    EXPECT_FALSE(clip.stopped);
    EXPECT_EQ(clip.labels, (std::map<std::string, int>{{"intro", 1}, {"main", 2}}));
    // Must be an ASSERT: the lines below index up to placement 3, which would be out of range on a
    // short list.
    ASSERT_EQ(clip.placements.size(), 6u);
    const Placement& box = clip.placements[0];
    EXPECT_EQ(box.mask, "cover");
    ASSERT_EQ(box.keyframes.size(), 2u);
    const Keyframe& first = box.keyframes[0];
    EXPECT_EQ(
        (std::vector<double>{first.x, first.y, first.scaleX, first.scaleY, first.rotation, first.alpha}),
        (std::vector<double>{10, 20, 2, 0.5, 90, 0.25}));
    const Keyframe& last = box.keyframes[1];
    // The frame number is cast because an integer variable inside a braced list of doubles is a
    // narrowing conversion and would not compile.
    EXPECT_EQ((std::vector<double>{double(last.frame), last.x, last.y, last.scaleX, last.alpha}),
              (std::vector<double>{3, 30, 0, 1, 1}));
    const Placement& cover = clip.placements[1];
    EXPECT_FALSE(cover.visible);
    EXPECT_EQ(cover.from, 1);
    EXPECT_EQ(cover.to, 3);
    const Placement& unnamed = clip.placements[3];
    EXPECT_EQ(unnamed.name, "");
    EXPECT_EQ(unnamed.from, 2);
    EXPECT_EQ(unnamed.to, 3) << "to defaults to the clip's last frame";
    ASSERT_EQ(unnamed.keyframes.size(), 1u);
    EXPECT_EQ(unnamed.keyframes[0].frame, 2) << "the default keyframe sits at the placement's first frame";

    ASSERT_EQ(clip.actions.size(), 2u);
    const auto& onFirst = clip.actions.at(1);
    ASSERT_EQ(onFirst.size(), 2u);
    EXPECT_EQ(onFirst[0].op, ActionOp::Stop);
    EXPECT_EQ(onFirst[1].op, ActionOp::GotoAndPlay);
    // A goto target is either a label or a frame number. The label stays text in the document:
    // "main" is not replaced by its frame, 2, while the action on frame 3 holds the number 1.
    EXPECT_EQ(std::get<std::string>(onFirst[1].target), "main");
    EXPECT_EQ(std::get<int>(clip.actions.at(3).at(0).target), 1);
    ASSERT_EQ(clip.sounds.size(), 1u);
    EXPECT_EQ(clip.sounds[0].frame, 2);
    EXPECT_EQ(clip.sounds[0].sound, "Beep");

    const ClipSymbol& pane = clipOf(doc, "Pane");
    EXPECT_TRUE(pane.stopped);
    EXPECT_EQ(std::get<std::string>(doc.symbols.at("Pane").param), "stem_07");
    std::vector<ActionOp> paneOps;
    for (const Action& action : pane.actions.at(2)) {
        paneOps.push_back(action.op);
    }
    EXPECT_EQ(paneOps,
              (std::vector<ActionOp>{ActionOp::ParentGotoAndStop, ActionOp::ParentGotoAndPlay,
                                     ActionOp::ParentNextFrame, ActionOp::ParentPrevFrame, ActionOp::Play}));
    EXPECT_EQ(std::get<int>(pane.actions.at(2)[1].target), 40) << "parent frames are checked at run time";

    const auto& shape = std::get<ShapeSymbol>(doc.symbols.at("Box").body);
    ASSERT_EQ(shape.paths.size(), 2u);
    EXPECT_EQ(shape.paths[0].fill, (Colour{0xFF8000, 1.0}));
    ASSERT_TRUE(shape.paths[0].line);
    EXPECT_EQ(shape.paths[0].line->width, 2);
    // Alpha is held as a fraction of one, here 128 / 255, about 0.502. The expected value is
    // written as the division because a rounded decimal would not compare equal.
    EXPECT_EQ(shape.paths[0].line->colour, (Colour{0x000000, 128 / 255.0}));
    ASSERT_EQ(shape.paths[0].commands.size(), 6u);
    const auto& round = std::get<RoundRect>(shape.paths[0].commands[4]);
    EXPECT_EQ((std::vector<double>{round.x, round.y, round.w, round.h, round.ellipseW, round.ellipseH}),
              (std::vector<double>{0, 0, 10, 10, 4, 4}));
    EXPECT_TRUE(std::holds_alternative<CurveTo>(shape.paths[0].commands[2]));
    EXPECT_TRUE(std::holds_alternative<Ellipse>(shape.paths[0].commands[5]));
    // The second path has no fill, no line and no commands. It must still be kept as an entry,
    // which the size check above has shown, and this line fails if any of the three is present.
    EXPECT_FALSE(shape.paths[1].fill || shape.paths[1].line || !shape.paths[1].commands.empty());

    const auto& label = std::get<TextSymbol>(doc.symbols.at("Label").body);
    EXPECT_EQ(label.text, "مرحبا");
    EXPECT_EQ(label.format.font, "Noto Sans Arabic");
    EXPECT_EQ(label.format.colour, (Colour{0x102030, 1.0}));
    EXPECT_EQ(label.format.align, TextAlign::Right);
    EXPECT_EQ(label.format.direction, TextDirection::RightToLeft);
    EXPECT_TRUE(label.format.bold);
    EXPECT_FALSE(label.wrap);
    EXPECT_EQ(label.width, 200);
    const auto& plain = std::get<TextSymbol>(doc.symbols.at("Plain").body);
    EXPECT_EQ(plain.format.font, "Noto Sans");
    EXPECT_EQ(plain.format.align, TextAlign::Left);
    EXPECT_EQ(plain.format.direction, TextDirection::Auto);

    const auto& picture = std::get<BitmapSymbol>(doc.symbols.at("Pic").body);
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    // A PNG file begins with the byte 0x89 and then the letters PNG, so 'P' at index 1 shows that
    // the document holds the image bytes themselves and not a text encoding of them.
    EXPECT_EQ(picture.png->at(1), 'P');
    EXPECT_EQ(std::get<SoundSymbol>(doc.symbols.at("Beep").body).wav->size(), 52u);
    const auto& button = std::get<ButtonSymbol>(doc.symbols.at("Btn").body);
    // Button states are names of other symbols, and one name may serve for several states, as Box
    // does here.
    EXPECT_EQ(button.up, "Box");
    EXPECT_EQ(button.down, "Label");
    EXPECT_EQ(button.hit, "Box");
}

// One tree is written three ways: as JSON, as CBOR with its media passed through withBinaryMedia,
// and as CBOR with the media left as they are in the JSON tree. Equal dumps mean that neither the
// container format nor the form of the media may show in the document.
TEST(AnimParser, JsonAndCborGiveTheSameDocument) {
    Json tree = validTree();
    ParseResult fromJson = parseAnimation(jsonBytes(tree));
    ParseResult fromCbor = parseAnimation(cborBytes(withBinaryMedia(tree)));
    ParseResult fromCborWithBase64 = parseAnimation(cborBytes(tree));
    ASSERT_TRUE(fromJson.ok()) << fromJson.error().describe();
    ASSERT_TRUE(fromCbor.ok()) << fromCbor.error().describe();
    ASSERT_TRUE(fromCborWithBase64.ok()) << fromCborWithBase64.error().describe();
    EXPECT_EQ(dump(fromJson.document()), dump(fromCbor.document()));
    EXPECT_EQ(dump(fromJson.document()), dump(fromCborWithBase64.document()));
}

TEST(AnimParser, AbsentFieldsTakeTheDocumentDefaults) {
    Json tree = minimalTree();
    // Five frames make the default end of a placement distinguishable from its default start: from
    // must become 1 and to must become 5.
    tree["symbols"]["Main"]["frames"] = 5;
    // The braces nest as array, object, pair: this is a list with one placement that gives nothing
    // but its symbol.
    tree["symbols"]["Main"]["placements"] = {{{"symbol", "Dot"}}};
    tree["symbols"]["Dot"] = {{"kind", "shape"}};
    ParseResult result = parseTree(tree);
    ASSERT_TRUE(result.ok()) << result.error().describe();
    const Document& doc = result.document();
    EXPECT_EQ(doc.frameRate, 30);
    EXPECT_EQ(doc.stageWidth, 480);
    EXPECT_EQ(doc.stageHeight, 800);
    EXPECT_FALSE(doc.symbols.at("Main").className);
    // An absent parameter is a state of its own, so it can be told from a parameter of zero or an
    // empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(doc.symbols.at("Main").param));
    const Placement& dot = clipOf(doc, "Main").placements.at(0);
    EXPECT_EQ(dot.name, "");
    EXPECT_EQ(dot.depth, 0);
    EXPECT_EQ(dot.from, 1);
    EXPECT_EQ(dot.to, 5);
    EXPECT_TRUE(dot.visible);
    EXPECT_FALSE(dot.mask);
    // A placement without keyframes still gets one, at its first frame and with neutral scale and
    // alpha, so the list is not empty for code that reads it.
    ASSERT_EQ(dot.keyframes.size(), 1u);
    EXPECT_EQ(dot.keyframes[0].frame, 1);
    EXPECT_EQ(dot.keyframes[0].scaleX, 1);
    EXPECT_EQ(dot.keyframes[0].alpha, 1);
}

// Big = 1 + 250 Mid = 1 + 250 (1 + 250 Leaf) = 62751 objects: one Big fits the bound, two alive
// on one frame do not, two on different frames do.
TEST(AnimParser, InstanceBoundCountsEachClipsBusiestFrame) {
    // The second Big has no end frame and so lasts to frame 2. With secondFrom 2, each frame of
    // Main holds one Big, 62751 objects; with secondFrom 1, frame 1 holds both, 125502. Summing
    // over the whole timeline instead of taking the busiest frame would wrongly reject the first
    // case.
    auto tree = [](int secondFrom) {
        Json t = minimalTree();
        auto repeat = [](const char* symbol) {
            Json placements = Json::array();
            for (int i = 0; i < 250; ++i) {
                placements.push_back({{"symbol", symbol}, {"depth", i}});
            }
            return placements;
        };
        t["symbols"]["Leaf"] = {{"kind", "shape"}};
        t["symbols"]["Mid"] = {{"kind", "clip"}, {"placements", repeat("Leaf")}};
        t["symbols"]["Big"] = {{"kind", "clip"}, {"placements", repeat("Mid")}};
        t["symbols"]["Main"]["frames"] = 2;
        t["symbols"]["Main"]["placements"] = {{{"symbol", "Big"}, {"depth", 1}, {"from", 1}, {"to", 1}},
                                              {{"symbol", "Big"}, {"depth", 2}, {"from", secondFrom}}};
        return t;
    };
    EXPECT_TRUE(parseTree(tree(2)).ok());
    ParseResult both = parseTree(tree(1));
    ASSERT_FALSE(both.ok());
    EXPECT_EQ(both.error().kind, ParseErrorKind::TooMany);
    // The error names the clip whose frame goes over the bound. Big fits on its own, so the place
    // is Main, where two of them meet.
    EXPECT_EQ(both.error().where, "symbols.Main");
}

// S0 places S1 places ... S(n-1), a shape: a chain of n symbols.
Json chainOf(int n) {
    Json tree = minimalTree();
    tree["root"] = "S0";
    // Drops the fixture's own symbols, so that the tree holds the chain and nothing else.
    tree["symbols"] = Json::object();
    auto name = [](int i) { return std::string("S").append(std::to_string(i)); };
    // Links every symbol but the last to its successor. For n = 3 this makes the clips S0 and S1,
    // and the shape S2 is added after the loop; for n = 1 the loop does not run and S0 is the
    // shape.
    for (int i = 0; i + 1 < n; ++i) {
        tree["symbols"][name(i)] = {{"kind", "clip"}, {"placements", {{{"symbol", name(i + 1)}}}}};
    }
    tree["symbols"][name(n - 1)] = {{"kind", "shape"}};
    return tree;
}

// The length counts symbols, the final shape included. The longest allowed chain must parse and
// one symbol more must fail, so an off-by-one in either direction breaks one of the two checks.
TEST(AnimParser, SymbolChainsAreBoundedInclusively) {
    EXPECT_TRUE(parseTree(chainOf(limits::maxSymbolDepth)).ok());
    ParseResult tooLong = parseTree(chainOf(limits::maxSymbolDepth + 1));
    ASSERT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.error().kind, ParseErrorKind::TooDeep);
}

TEST(AnimTreeBuilder, NestingIsBoundedInclusivelyInJsonAndCbor) {
    for (int depth : {limits::maxTreeDepth, limits::maxTreeDepth + 1}) {
        // The outer object is one level and the brackets supply the other depth - 1, so a depth of
        // 3 gives {"a":[[]]}.
        std::string text = "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
        // In CBOR 0x81 opens an array of one item and 0x80 is an empty array. A depth of 3 gives
        // 81 81 80, three arrays inside one another, with the last byte closing the chain.
        Bytes cbor(depth, 0x81);
        cbor.back() = 0x80;
        for (const auto& [bytes, format] : {std::pair{Bytes(text.begin(), text.end()), TreeFormat::Json},
                                            std::pair{cbor, TreeFormat::Cbor}}) {
            Json tree;
            // The builder returns an optional error, and an empty one means success. It may be
            // dereferenced only when set: the message below is evaluated only if an error is
            // there, and the other branch asserts it first.
            auto error = TreeBuilder::build(bytes, format, tree);
            if (depth <= limits::maxTreeDepth) {
                EXPECT_FALSE(error) << error->describe();
            } else {
                ASSERT_TRUE(error);
                EXPECT_EQ(error->kind, ParseErrorKind::TooDeep);
            }
        }
    }
}

} // namespace
} // namespace brisalm::anim::test
