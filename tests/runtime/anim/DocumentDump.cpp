/*
 * Turns a parsed Document into nested JSON, working down from dump() through each symbol's body to
 * single keyframes and path commands. Most records become arrays, so a field is known by its
 * position, and an optional value that is absent becomes null and still holds its place. Variants
 * go through std::visit with one lambda per alternative, so a new path command or symbol kind does
 * not compile until it is handled here.
 */
#include "DocumentDump.h"

namespace brisalm::anim::test {

namespace {

using Json = nlohmann::json;

// Joins several lambdas into one object whose call operators overload each other, so std::visit
// picks the lambda by the type held.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Lets the compiler deduce the lambda types from the braces in Overloaded{...}.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

Json dumpColour(const Colour& colour) {
    return {colour.rgb, colour.alpha};
}

Json dumpCommand(const PathCommand& command) {
    return std::visit(
        Overloaded{
            [](const MoveTo& c) {
                // The JSON library turns a brace list into an object only if each element is a
                // pair starting with a string. The plain numbers here keep it an array.
                return Json{"M", c.x, c.y};
            },
            [](const LineTo& c) {
                return Json{"L", c.x, c.y};
            },
            [](const CurveTo& c) {
                return Json{"Q", c.cx, c.cy, c.x, c.y};
            },
            [](const Rect& c) {
                return Json{"R", c.x, c.y, c.w, c.h};
            },
            [](const RoundRect& c) { return Json{"RR", c.x, c.y, c.w, c.h, c.ellipseW, c.ellipseH}; },
            [](const Ellipse& c) {
                return Json{"E", c.x, c.y, c.w, c.h};
            },
        },
        command);
}

// A frame stays a number and a label a string, so frame 2 and label "2" do not compare equal. No
// target gives null.
Json dumpTarget(const ActionTarget& target) {
    return std::visit(Overloaded{
                          [](std::monostate) { return Json(); },
                          [](int frame) { return Json(frame); },
                          [](const std::string& label) { return Json(label); },
                      },
                      target);
}

// The keys "placements", "actions" and "sounds" appear with their first entry, so a clip without
// any lacks the key instead of holding an empty array.
Json dumpClip(const ClipSymbol& clip) {
    Json out = {{"frames", clip.frames}, {"stopped", clip.stopped}, {"labels", clip.labels}};
    for (const auto& p : clip.placements) {
        Json keys = Json::array();
        for (const auto& k : p.keyframes) {
            keys.push_back({k.frame, k.x, k.y, k.scaleX, k.scaleY, k.rotation, k.alpha});
        }
        out["placements"].push_back(
            {p.symbol, p.name, p.depth, p.from, p.to, p.visible, keys, p.mask ? Json(*p.mask) : Json()});
    }
    for (const auto& [frame, actions] : clip.actions) {
        for (const auto& a : actions) {
            // JSON object keys are strings, hence to_string. Actions of one frame go into an
            // array, which keeps their order in the comparison.
            out["actions"][std::to_string(frame)].push_back({static_cast<int>(a.op), dumpTarget(a.target)});
        }
    }
    for (const auto& s : clip.sounds) {
        out["sounds"].push_back({s.frame, s.sound});
    }
    return out;
}

// Paths and commands stay in document order, so the same commands in another order count as a
// difference. A shape without paths gives an empty array.
Json dumpShape(const ShapeSymbol& shape) {
    Json paths = Json::array();
    for (const auto& path : shape.paths) {
        Json commands = Json::array();
        for (const auto& command : path.commands) {
            commands.push_back(dumpCommand(command));
        }
        paths.push_back({path.fill ? dumpColour(*path.fill) : Json(),
                         path.line ? Json{path.line->width, dumpColour(path.line->colour)} : Json(),
                         commands});
    }
    return paths;
}

// The kind is the key around the fields, so bodies of two kinds cannot compare equal even if their
// values match.
Json dumpBody(const SymbolBody& body) {
    return std::visit(
        Overloaded{
            [](const ClipSymbol& clip) {
                return Json{{"clip", dumpClip(clip)}};
            },
            [](const ShapeSymbol& shape) {
                return Json{{"shape", dumpShape(shape)}};
            },
            [](const TextSymbol& t) {
                return Json{{"text",
                             {t.text, t.format.font, t.format.size, dumpColour(t.format.colour),
                              t.format.bold, static_cast<int>(t.format.align),
                              static_cast<int>(t.format.direction), t.width, t.height, t.wrap}}};
            },
            [](const BitmapSymbol& b) {
                // Dereferenced so that the image bytes are compared, not the handle to them. The
                // png must therefore be set, as must the wav below.
                return Json{{"bitmap", {Json::binary(*b.png), b.width, b.height}}};
            },
            [](const SoundSymbol& s) {
                return Json{{"sound", Json::binary(*s.wav)}};
            },
            [](const ButtonSymbol& b) {
                return Json{
                    {"button", {b.up, b.down ? Json(*b.down) : Json(), b.hit ? Json(*b.hit) : Json()}}};
            },
        },
        body);
}

// The number 7 and the text "7" stay different, and a missing parameter is null.
Json dumpParam(const ClassParam& param) {
    return std::visit(Overloaded{
                          [](std::monostate) { return Json(); },
                          [](std::int64_t value) { return Json(value); },
                          [](const std::string& value) { return Json(value); },
                      },
                      param);
}

} // namespace

Json dump(const Document& document) {
    Json out = {{"version", document.version},
                {"frameRate", document.frameRate},
                {"stage", {document.stageWidth, document.stageHeight}},
                {"root", document.root}};
    // The JSON object sorts its keys by name, so the order in which the document yields its
    // symbols does not affect the comparison.
    for (const auto& [name, symbol] : document.symbols) {
        out["symbols"][name] = {symbol.className ? Json(*symbol.className) : Json(), dumpParam(symbol.param),
                                dumpBody(symbol.body)};
    }
    return out;
}

} // namespace brisalm::anim::test
