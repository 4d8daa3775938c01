/*
 * Feeds the parser faulty inputs and checks that each is refused with the expected kind of error
 * and, where the case gives one, the expected place. rejectCases() is the table; json(), cbor()
 * and raw() wrap an input in a function that yields its bytes, the first two by editing a fresh
 * copy of the valid document. The parser reports one error, so a case should hold one fault, or
 * show which of two is found first. The edits rely on the names, indexes and frame count in
 * valid.json, so a change there can break cases here. A final test cuts a valid file at each
 * possible length.
 */
#include "AnimFixtures.h"
#include "runtime/anim/Base64.h"
#include "runtime/anim/Limits.h"
#include "runtime/anim/Parser.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace brisalm::anim::test {
namespace {

using Edit = std::function<void(Json&)>;

// The input is a function, so edited documents and large buffers are built when their case runs,
// not when the table is made.
struct RejectCase {
    std::string name;
    std::function<Bytes()> input;
    ParseErrorKind kind;
    std::string where = {}; // checked when not empty
};

// GoogleTest finds this by argument lookup and prints the name in its messages. Without it, it
// would print the raw bytes of the struct.
void PrintTo(const RejectCase& c, std::ostream* out) {
    *out << c.name;
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The valid document, edited, as JSON or as CBOR with byte-string media.
std::function<Bytes()> json(Edit edit) {
    // The edit is captured by value because the returned function outlives this call. Parsing the
    // file again on each run keeps one case's edit out of the next.
    return [edit] {
        Json tree = validTree();
        edit(tree);
        return jsonBytes(tree);
    };
}
std::function<Bytes()> cbor(Edit edit) {
    return [edit] {
        // Media is converted before the edit, so an edit may put in byte strings of its own, or
        // damaged ones, without their being decoded.
        Json tree = withBinaryMedia(validTree());
        edit(tree);
        return cborBytes(tree);
    };
}
std::function<Bytes()> raw(Bytes bytes) {
    return [bytes] { return bytes; };
}

// Returns a reference, so edits reach the tree itself. Like the two helpers below, it uses
// operator[], which adds a missing key instead of failing; a symbol renamed in valid.json would
// show up here as some other parse error.
Json& mainClip(Json& tree) {
    return tree["symbols"]["Main"];
}
Json& placement(Json& tree, int i) {
    return mainClip(tree)["placements"][i];
}
Json& boxPath(Json& tree) {
    return tree["symbols"]["Box"]["paths"][0];
}

// Nests containers by repeating their opening bytes. The unit 0x81, an array of one element, three
// times with last byte 0x00 gives 81 81 81 00, which is [[[0]]].
Bytes repeated(std::initializer_list<std::uint8_t> unit, int times, std::uint8_t last) {
    Bytes bytes;
    for (int i = 0; i < times; ++i) {
        bytes.insert(bytes.end(), unit);
    }
    bytes.push_back(last);
    return bytes;
}

// A places 100 B, each placing 100 C, each placing 100 D: a million objects from 300 placements.
void explode(Json& tree) {
    const char* names[] = {"A", "B", "C", "D"};
    for (int level = 0; level < 3; ++level) {
        Json placements = Json::array();
        for (int i = 0; i < 100; ++i) {
            // Each placement has a depth of its own. On a shared depth they would collide and be
            // refused as Duplicate before the count mattered.
            placements.push_back({{"symbol", names[level + 1]}, {"depth", i}});
        }
        tree["symbols"][names[level]] = {{"kind", "clip"}, {"placements", placements}};
    }
    tree["symbols"]["D"] = {{"kind", "shape"}};
}

// Going through a vector gives an array whatever the element is; a brace list could turn into an
// object.
Json manyOf(std::size_t count, const Json& element) {
    return Json(std::vector<Json>(count, element));
}

// Packs three bytes into a 24-bit group and writes it as four 6-bit digits, highest first. Empty
// input gives an empty string.
std::string base64Of(const Bytes& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                              (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        for (std::size_t k = 0; k < 4; ++k) {
            // n leftover bytes give n + 1 digits, and '=' fills the rest. For the single byte 'A',
            // k = 0 and 1 pass the test and k = 2 and 3 do not, which gives "QQ==".
            out += i + k <= bytes.size() ? digits[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return out;
}

// A CBOR length in eight bytes, highest first: 0x10 followed by seven zero bytes is 16 * 2^56 =
// 2^60.
const Bytes announce2e60 = {0x10, 0, 0, 0, 0, 0, 0, 0};
// Puts a CBOR head byte before its length. The heads used below, 0x9B, 0xBB, 0x5B and 0x7B, open
// an array, a map, a byte string and a text; their low five bits are 27, which says that eight
// length bytes follow.
Bytes withHeader(std::uint8_t head, const Bytes& length) {
    Bytes bytes(1 + length.size());
    bytes[0] = head;
    std::copy(length.begin(), length.end(), bytes.begin() + 1);
    return bytes;
}

std::vector<RejectCase> rejectCases() {
    using K = ParseErrorKind;
    // These two are built at once, because the truncated and trailing cases need the length or the
    // end of a whole valid file.
    std::string valid = validTree().dump();
    Bytes validCbor = cborBytes(withBinaryMedia(validTree()));
    // The last member, where given, is the path to the fault: names joined by dots and array
    // positions in brackets, counted from 0. Cases that leave it out check the kind alone.
    return {
        // Not JSON or CBOR, or not all of it.
        {"EmptyInput", raw({}), K::Malformed},
        {"TruncatedJson", raw(text(valid.substr(0, valid.size() / 2))), K::Malformed},
        {"TruncatedCbor", raw(Bytes(validCbor.begin(), validCbor.begin() + validCbor.size() * 2 / 3)),
         K::Malformed},
        {"TrailingTextAfterJson", raw(text(valid + " x")), K::Malformed},
        {"TrailingByteAfterCbor",
         [validCbor] {
             auto b = validCbor;
             // A zero byte is a complete CBOR item, the integer 0. The parser must therefore
             // refuse a second item after the document, not just a broken one.
             b.push_back(0);
             return b;
         },
         K::Malformed},
        {"CborTag", raw({0xC1, 0x00}), K::Malformed},
        {"InvalidUtf8InCbor", cbor([](Json& t) { t["symbols"]["Label"]["text"] = "\xC3\x28"; }), K::Malformed,
         "symbols.Label.text"},
        {"OversizedInput",
         [] {
             // One byte over the limit. The object is also never closed, so getting TooLarge and
             // not Malformed shows that the size is checked before the content.
             Bytes b(limits::maxInputBytes + 1, ' ');
             b[0] = '{';
             return b;
         },
         K::TooLarge},
        {"JsonNested10000Deep", raw(text("{\"a\":" + std::string(10000, '['))), K::TooDeep},
        {"CborArraysNested10000Deep", raw(repeated({0x81}, 10000, 0x00)), K::TooDeep},
        {"CborMapsNested10000Deep", raw(repeated({0xA1, 0x61, 'a'}, 10000, 0x00)), K::TooDeep},
        {"CborArrayAnnouncing2e60Elements", raw(withHeader(0x9B, announce2e60)), K::TooMany},
        {"CborMapAnnouncing2e60Entries", raw(withHeader(0xBB, announce2e60)), K::TooMany},
        {"CborBytesAnnouncing2e60", raw(withHeader(0x5B, announce2e60)), K::Malformed},
        {"CborTextAnnouncing2e60",
         [] {
             // These three bytes open a map with one entry and give its key "a", so the next item
             // stands where a value is due. Several cases below start the same way.
             Bytes b = {0xA1, 0x61, 'a'};
             // Nothing follows the announced 2^60 bytes, so the input simply ends too early and is
             // Malformed. An array or map announcing as many elements is refused for the count
             // itself, as TooMany.
             Bytes text = withHeader(0x7B, announce2e60);
             b.insert(b.end(), text.begin(), text.end());
             return b;
         },
         K::Malformed},
        {"CborBytesOfNestedIndefiniteChunks", raw(repeated({0x5F}, 200000, 0xFF)), K::Malformed},
        {"CborTextOfNestedIndefiniteChunks", raw(repeated({0x7F}, 200000, 0xFF)), K::Malformed},
        {"CborTextChunkOfBytes", raw({0xA1, 0x61, 'a', 0x7F, 0x41, 'b', 0xFF}), K::Malformed},
        {"CborBreakOutsideIndefiniteItem", raw({0xA1, 0x61, 'a', 0xFF}), K::Malformed},
        {"CborMapEndingAfterKey", raw({0xBF, 0x61, 'a', 0xFF}), K::Malformed},
        {"CborReservedHeader", raw({0xA1, 0x61, 'a', 0x1C}), K::Malformed},
        {"DuplicateKey", raw(text(R"({"format":"brisalm-anim","format":"brisalm-anim"})")), K::Duplicate},
        {"ArrayPastElementBound",
         json([](Json& t) { t["stage"] = manyOf(limits::maxContainerElements + 1, 0); }), K::TooMany,
         "stage"},
        {"TopLevelArray", raw(cborBytes(Json::array({1}))), K::WrongType},

        // Format and version.
        {"MissingFormat", json([](Json& t) { t.erase("format"); }), K::MissingField, "format"},
        {"OtherFormat", json([](Json& t) { t["format"] = "other-anim"; }), K::BadVersion, "format"},
        {"Version2", json([](Json& t) { t["version"] = 2; }), K::BadVersion, "version"},
        {"VersionAsText", json([](Json& t) { t["version"] = "1"; }), K::WrongType, "version"},

        // Fields and types.
        {"UnknownTopLevelField", json([](Json& t) { t["colour"] = 1; }), K::UnknownField, "colour"},
        {"MissingRoot", json([](Json& t) { t.erase("root"); }), K::MissingField, "root"},
        {"SymbolsAsArray", json([](Json& t) { t["symbols"] = Json::array(); }), K::WrongType, "symbols"},
        {"FrameRateZero", json([](Json& t) { t["frameRate"] = 0; }), K::OutOfRange, "frameRate"},
        {"StageOfThreeNumbers", json([](Json& t) {
             // A stage is a width and a height. A wrong number of elements counts as a wrong type,
             // not as a value out of range.
             t["stage"] = {1, 2, 3};
         }),
         K::WrongType, "stage"},
        {"UnknownKind", json([](Json& t) { t["symbols"]["Box"]["kind"] = "movie"; }), K::OutOfRange,
         "symbols.Box.kind"},
        {"FramesAsFraction", json([](Json& t) { mainClip(t)["frames"] = 2.5; }), K::WrongType,
         "symbols.Main.frames"},
        {"FramesPastInt64",
         json([](Json& t) { mainClip(t)["frames"] = std::numeric_limits<std::uint64_t>::max(); }),
         K::OutOfRange, "symbols.Main.frames"},
        {"VisibleAsNumber", json([](Json& t) { placement(t, 1)["visible"] = 1; }), K::WrongType,
         "symbols.Main.placements[1].visible"},
        {"UnknownPlacementField", json([](Json& t) { placement(t, 0)["alpha"] = 1; }), K::UnknownField,
         "symbols.Main.placements[0].alpha"},
        {"KeyframeXAsText", json([](Json& t) { placement(t, 0)["keys"][0]["x"] = "0"; }), K::WrongType,
         "symbols.Main.placements[0].keys[0].x"},
        {"NanCoordinateInCbor", cbor([](Json& t) { placement(t, 0)["keys"][0]["x"] = std::nan(""); }),
         K::OutOfRange, "symbols.Main.placements[0].keys[0].x"},
        {"ColourByName", json([](Json& t) { boxPath(t)["fill"] = "red"; }), K::WrongType,
         "symbols.Box.paths[0].fill"},
        {"ColourWithBadDigit", json([](Json& t) { boxPath(t)["line"]["colour"] = "#12345G"; }), K::WrongType},
        {"CommandMissingOperand", json([](Json& t) {
             // "L" needs x and y, and here y is missing. The reported place is the command as a
             // whole, since there is no operand to point at.
             boxPath(t)["commands"][1] = {"L", 1};
         }),
         K::WrongType, "symbols.Box.paths[0].commands[1]"},
        {"ParamAsBoolean", json([](Json& t) { mainClip(t)["param"] = true; }), K::WrongType,
         "symbols.Main.param"},
        {"EmptySymbolName", json([](Json& t) {
             // The symbol is valid apart from its empty name.
             t["symbols"][""] = {{"kind", "shape"}};
         }),
         K::OutOfRange},
        {"SymbolNameTooLong", json([](Json& t) {
             // One byte past the longest name allowed.
             t["symbols"][std::string(limits::maxNameBytes + 1, 'n')] = {{"kind", "shape"}};
         }),
         K::TooLarge},

        // Frame numbers.
        {"ZeroFrames", json([](Json& t) { mainClip(t)["frames"] = 0; }), K::OutOfRange},
        {"LabelPastLastFrame", json([](Json& t) { mainClip(t)["labels"]["end"] = 4; }), K::OutOfRange,
         "symbols.Main.labels.end"},
        {"TwoLabelsOnOneFrame", json([](Json& t) { mainClip(t)["labels"]["again"] = 2; }), K::Duplicate},
        {"PlacementPastLastFrame", json([](Json& t) { placement(t, 0)["to"] = 4; }), K::OutOfRange,
         "symbols.Main.placements[0].to"},
        {"PlacementFromZero", json([](Json& t) { placement(t, 1)["from"] = 0; }), K::OutOfRange},
        {"PlacementEndsBeforeItStarts", json([](Json& t) { placement(t, 2)["to"] = 2; }), K::OutOfRange,
         "symbols.Main.placements[2].to"},
        {"KeyframeBeforeSpan", json([](Json& t) {
             // The outer braces make the array and the inner pairs its one object, [{"frame":1}].
             // With one level fewer this would be a bare object and fail as a wrong type. The
             // placement starts after frame 1, so the keyframe lies before its span.
             placement(t, 3)["keys"] = {{{"frame", 1}}};
         }),
         K::OutOfRange, "symbols.Main.placements[3].keys[0].frame"},
        {"KeyframesOutOfOrder", json([](Json& t) { placement(t, 0)["keys"][1]["frame"] = 1; }),
         K::OutOfRange},
        {"NoKeyframes", json([](Json& t) { placement(t, 0)["keys"] = Json::array(); }), K::OutOfRange},
        {"ActionsAfterLastFrame", json([](Json& t) {
             // Frames count from 1 and Main has three, so 4 is the first number past the end. The
             // label, placement and goto cases use it for the same reason.
             mainClip(t)["actions"]["4"] = {{{"op", "stop"}}};
         }),
         K::OutOfRange, "symbols.Main.actions.4"},
        {"ActionKeyWithLeadingZero", json([](Json& t) {
             // Frame 1 exists, so the spelling alone is at fault. If "01" were accepted, one frame
             // could have two keys, "1" and "01", which JSON does not see as duplicates.
             mainClip(t)["actions"]["01"] = {{{"op", "stop"}}};
         }),
         K::OutOfRange},
        {"GotoPastLastFrame", json([](Json& t) { mainClip(t)["actions"]["3"][0]["frame"] = 4; }),
         K::OutOfRange, "symbols.Main.actions.3[0].frame"},
        {"ParentGotoFrameZero", json([](Json& t) { t["symbols"]["Pane"]["actions"]["2"][1]["frame"] = 0; }),
         K::OutOfRange},
        {"SoundOnFrameZero", json([](Json& t) { mainClip(t)["sounds"][0]["frame"] = 0; }), K::OutOfRange},
        {"AlphaAboveOne", json([](Json& t) { placement(t, 0)["keys"][0]["alpha"] = 1.5; }), K::OutOfRange},
        {"NegativeRectangleWidth", json([](Json& t) { boxPath(t)["commands"][3][3] = -1; }), K::OutOfRange,
         "symbols.Box.paths[0].commands[3][3]"},
        {"TwoPlacementsOnOneDepthAndFrame", json([](Json& t) { placement(t, 1)["depth"] = 1; }),
         K::Duplicate},

        // Actions and masks.
        {"GotoUnknownLabel", json([](Json& t) { mainClip(t)["actions"]["1"][1]["label"] = "nowhere"; }),
         K::UnknownLabel, "symbols.Main.actions.1[1].label"},
        {"GotoWithFrameAndLabel", json([](Json& t) { mainClip(t)["actions"]["1"][1]["frame"] = 1; }),
         K::UnknownField},
        {"GotoWithoutTarget", json([](Json& t) { mainClip(t)["actions"]["3"][0].erase("frame"); }),
         K::MissingField},
        {"StopWithTarget", json([](Json& t) { mainClip(t)["actions"]["1"][0]["frame"] = 1; }),
         K::UnknownField},
        {"UnknownActionOp", json([](Json& t) { mainClip(t)["actions"]["1"][0]["op"] = "jump"; }),
         K::UnknownOp, "symbols.Main.actions.1[0].op"},
        {"UnknownPathCommand", json([](Json& t) {
             // Built like a proper command with two operands, so the unknown letter is what gets
             // reported and not a wrong type.
             boxPath(t)["commands"][0] = {"Z", 1, 2};
         }),
         K::UnknownOp},
        {"MaskNamesNobody", json([](Json& t) { placement(t, 0)["mask"] = "ghost"; }), K::UnknownLabel,
         "symbols.Main.placements[0].mask"},
        {"MaskNamesItself", json([](Json& t) { placement(t, 0)["mask"] = "box"; }), K::UnknownLabel},

        // References.
        {"UnknownPlacedSymbol", json([](Json& t) { placement(t, 0)["symbol"] = "Nope"; }), K::UnknownSymbol,
         "symbols.Main.placements[0].symbol"},
        {"UnknownRoot", json([](Json& t) { t["root"] = "Nope"; }), K::UnknownSymbol, "root"},
        {"UnknownButtonState", json([](Json& t) { t["symbols"]["Btn"]["down"] = "Nope"; }), K::UnknownSymbol,
         "symbols.Btn.down"},
        {"UnknownFrameSound", json([](Json& t) { mainClip(t)["sounds"][0]["sound"] = "Nope"; }),
         K::UnknownSymbol},
        {"PlacedSound", json([](Json& t) { placement(t, 0)["symbol"] = "Beep"; }), K::WrongKind},
        {"RootIsAShape", json([](Json& t) { t["root"] = "Box"; }), K::WrongKind, "root"},
        {"ButtonStateIsAButton", json([](Json& t) { t["symbols"]["Btn"]["hit"] = "Btn"; }), K::WrongKind,
         "symbols.Btn.hit"},
        {"ButtonStateIsASound", json([](Json& t) { t["symbols"]["Btn"]["up"] = "Beep"; }), K::WrongKind},
        {"FrameSoundIsAShape", json([](Json& t) { mainClip(t)["sounds"][0]["sound"] = "Box"; }),
         K::WrongKind},
        {"ClipPlacesItself", json([](Json& t) {
             // Depth 9 keeps the new placement clear of the others; on a shared depth the error
             // could be Duplicate instead of Cycle.
             mainClip(t)["placements"].push_back({{"symbol", "Main"}, {"depth", 9}});
         }),
         K::Cycle},
        {"CycleThroughTwoClips", json([](Json& t) {
             // Main already leads to Pane, so placing Main inside Pane closes the loop.
             t["symbols"]["Pane"]["placements"] = {{{"symbol", "Main"}}};
         }),
         K::Cycle},
        {"CycleThroughAButton", json([](Json& t) {
             // Both edits are needed for the loop: Loop places Btn, and Btn shows Loop as its down
             // state. It runs through a button state, so following placements alone would not find
             // it.
             t["symbols"]["Loop"] = {{"kind", "clip"}, {"placements", {{{"symbol", "Btn"}}}}};
             t["symbols"]["Btn"]["down"] = "Loop";
         }),
         K::Cycle},

        // Counts and sizes.
        {"InstanceExplosion", json(explode), K::TooMany},
        {"TooManySymbols", json([](Json& t) {
             // The valid document has symbols already, so adding the full limit on top goes past
             // it.
             for (std::size_t i = 0; i < limits::maxSymbols; ++i) {
                 t["symbols"][std::string("s").append(std::to_string(i))] = {{"kind", "shape"}};
             }
         }),
         K::TooMany, "symbols"},
        {"TooManyPlacements", json([](Json& t) {
             // One more than allowed. The copies are identical and would also collide on depth and
             // frame, so TooMany shows that the count is checked first.
             mainClip(t)["placements"] = manyOf(limits::maxPlacements + 1, {{"symbol", "Box"}});
         }),
         K::TooMany, "symbols.Main.placements"},
        {"TooManyActionsOnOneFrame", json([](Json& t) {
             // One action more than a frame may hold; each is valid by itself.
             mainClip(t)["actions"]["2"] = manyOf(limits::maxActionsPerFrame + 1, {{"op", "stop"}});
         }),
         K::TooMany},
        {"TooManyCommandsInOneShape", json([](Json& t) {
             // Each path holds just over half the limit. With a limit of 1000 that would be 501
             // commands per path and 1002 together, so the first path passes and the error falls
             // on paths[1]. This shows that the limit is for the whole shape.
             Json commands = manyOf(limits::maxCommandsPerShape / 2 + 1, {"M", 0, 0});
             t["symbols"]["Box"]["paths"] = {{{"commands", commands}}, {{"commands", commands}}};
         }),
         K::TooMany, "symbols.Box.paths[1].commands"},
        {"TextTooLong",
         json([](Json& t) { t["symbols"]["Label"]["text"] = std::string(limits::maxTextLength + 1, 'a'); }),
         K::TooLarge, "symbols.Label.text"},
        {"BitmapTooLarge", cbor([](Json& t) {
             // The header is well formed and resize() fills up with zeros to one byte over the
             // limit, so the size is the fault and not the image. Sending it as a byte string
             // keeps base64 out of the case.
             Bytes png = pngHeader(10, 10);
             png.resize(limits::maxBitmapBytes + 1);
             t["symbols"]["Pic"]["png"] = Json::binary(png);
         }),
         K::TooLarge, "symbols.Pic.png"},

        // Media.
        {"BadBase64Character", json([](Json& t) { t["symbols"]["Pic"]["png"] = "iVBO*w0K"; }), K::BadBase64,
         "symbols.Pic.png"},
        {"BadBase64Padding", json([](Json& t) { t["symbols"]["Pic"]["png"] = "QUJD="; }), K::BadBase64},
        {"NotAPng",
         json([](Json& t) { t["symbols"]["Pic"]["png"] = base64Of(text("not a png, not at all, no")); }),
         K::BadBitmap},
        {"TruncatedPngHeader", cbor([](Json& t) {
             Bytes png = pngHeader(3, 2);
             // Twenty bytes are the signature (8), the chunk's length and type (8) and the width
             // (4), so the cut falls just before the height.
             png.resize(20);
             t["symbols"]["Pic"]["png"] = Json::binary(png);
         }),
         K::BadBitmap},
        {"PngOfZeroWidth", cbor([](Json& t) { t["symbols"]["Pic"]["png"] = Json::binary(pngHeader(0, 5)); }),
         K::BadBitmap},
        {"PngTooWide", cbor([](Json& t) {
             // A height of 1 leaves the width as the only dimension out of range.
             t["symbols"]["Pic"]["png"] = Json::binary(pngHeader(limits::maxPngDimension + 1, 1));
         }),
         K::BadBitmap},
        {"SoundThatIsNotAWave",
         json([](Json& t) { t["symbols"]["Beep"]["wav"] = t["symbols"]["Pic"]["png"]; }), K::BadSound,
         "symbols.Beep.wav"},
    };
}

// Adds nothing to its base; it gives the parameterised suite below a name of its own.
class AnimParserRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(AnimParserRejects, WithTheRightError) {
    const RejectCase& c = GetParam();
    ParseResult result = parseAnimation(c.input());
    // Must stop the test here if the input was accepted, because the lines below read the error of
    // a failed result.
    ASSERT_FALSE(result.ok());
    // Comparing the names and not the enum values makes a mismatch readable, and describe() adds
    // the details.
    EXPECT_EQ(toString(result.error().kind), toString(c.kind)) << result.error().describe();
    if (!c.where.empty()) {
        EXPECT_EQ(result.error().where, c.where) << result.error().describe();
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AnimParserRejects, testing::ValuesIn(rejectCases()),
                         [](const testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

// Every proper prefix of a valid file is refused, in either encoding.
TEST(AnimParser, RefusesEveryTruncationOfAValidFile) {
    Json tree = validTree();
    for (const Bytes& whole : {jsonBytes(tree), cborBytes(withBinaryMedia(tree))}) {
        // Starts at 1 because the table already covers empty input, and stops before the full
        // size, which is valid. Even the longest prefix is broken: the JSON text ends in its
        // closing brace with no space after it, so losing one byte leaves the object open.
        for (std::size_t length = 1; length < whole.size(); ++length) {
            Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            ParseResult result = parseAnimation(prefix);
            ASSERT_FALSE(result.ok()) << "prefix of " << length << " bytes";
            // Malformed is required at each length. A prefix also lacks fields, but the parser
            // must report the broken syntax and not a MissingField. ASSERT ends the test at the
            // first bad length, which the message above names, instead of repeating the failure
            // for the rest.
            ASSERT_EQ(result.error().kind, ParseErrorKind::Malformed) << result.error().describe();
        }
    }
}

} // namespace
} // namespace brisalm::anim::test
