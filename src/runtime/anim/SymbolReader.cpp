/*
 * Turns one JSON symbol object into a Symbol, stopping at the first error. readSymbol() reads the
 * fields common to all kinds, then readBody() puts the matching alternative into the body and
 * hands it to that kind's reader. Each reader works on the same ObjectReader, so each must list
 * the common fields as allowed next to its own. Errors go to the shared ErrorSink with the path of
 * the value at fault, and a false result travels straight up through the callers. After a failure
 * the output may be partly filled and must not be used.
 */
#include "runtime/anim/SymbolReader.h"

#include "runtime/anim/ClipReader.h"
#include "runtime/anim/Limits.h"
#include "runtime/anim/MediaHeaders.h"

#include <array>
#include <limits>

namespace brisalm::anim {

namespace {

enum class SymbolKind { Clip, Shape, Text, Bitmap, Sound, Button };

constexpr double maxMagnitude = limits::maxMagnitude;

// The shape of one path command, checked before makeCommand() sees it. When firstSize equals
// operands, the command has no sizes and each operand may be negative.
struct CommandForm {
    std::string_view op;
    std::size_t operands;
    std::size_t firstSize; // operands from here on are sizes, which may not be negative
};
// No entry may take more than six operands, the length of the array that readCommand() fills. "RR"
// reads as six numbers of which the first two may be negative and the last four may not.
constexpr std::array<CommandForm, 6> commandForms = {{
    {"M", 2, 2},
    {"L", 2, 2},
    {"Q", 4, 4},
    {"R", 4, 2},
    {"RR", 6, 2},
    {"E", 4, 2},
}};

// Expects an op already found in commandForms, with its operands checked. Whatever matches no
// branch becomes an Ellipse, so a new table entry also needs a branch here. Operands past the
// command's own count are zero and go unread.
PathCommand makeCommand(std::string_view op, const std::array<double, 6>& v) {
    if (op == "M") {
        return MoveTo{v[0], v[1]};
    }
    if (op == "L") {
        return LineTo{v[0], v[1]};
    }
    if (op == "Q") {
        return CurveTo{v[0], v[1], v[2], v[3]};
    }
    if (op == "R") {
        return Rect{v[0], v[1], v[2], v[3]};
    }
    if (op == "RR") {
        return RoundRect{v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    return Ellipse{v[0], v[1], v[2], v[3]};
}

// ["OP", operands...]
bool readCommand(ErrorSink& errors, const Json& value, const JsonPath& where, PathCommand& out) {
    // The order matters: value[0] may be looked at only once the value is known to be an array
    // with at least one element.
    if (!value.is_array() || value.empty() || !value[0].is_string()) {
        return errors.fail(ParseErrorKind::WrongType, where, "commands are arrays like [\"L\", x, y]");
    }
    const auto& op = value[0].get_ref<const std::string&>();
    const CommandForm* form = nullptr;
    for (const auto& candidate : commandForms) {
        form = candidate.op == op ? &candidate : form;
    }
    if (form == nullptr) {
        return errors.fail(ParseErrorKind::UnknownOp, where, "no path command \"" + op + "\"");
    }
    // The op itself takes one element, so "Q" with its four operands must be an array of five.
    if (value.size() != form->operands + 1) {
        return errors.fail(ParseErrorKind::WrongType, where,
                           "\"" + op + "\" takes " + std::to_string(form->operands) + " numbers");
    }
    std::array<double, 6> operands{};
    for (std::size_t i = 0; i < form->operands; ++i) {
        // For "R", operands 0 and 1 may run from -maxMagnitude to maxMagnitude, while operands 2
        // and 3 start at 0.
        double min = i >= form->firstSize ? 0 : -maxMagnitude;
        // Operand i sits at element i + 1, behind the op, and the error path uses that same index
        // so that it points at the real element.
        if (!readNumber(errors, value[i + 1], where.index(i + 1), min, maxMagnitude, operands[i])) {
            return false;
        }
    }
    out = makeCommand(op, operands);
    return true;
}

bool readLine(ErrorSink& errors, const Json& value, const JsonPath& where, LineStyle& out) {
    ObjectReader fields(errors, value, where);
    return fields.allowOnly({"width", "colour"}) && fields.number("width", 0, maxMagnitude, out.width) &&
           fields.colour("colour", out.colour);
}

// `commandCount` sums the commands of the shape's paths read so far.
bool readPath(ErrorSink& errors, const Json& value, const JsonPath& where, std::size_t& commandCount,
              Path& out) {
    ObjectReader fields(errors, value, where);
    if (!fields.allowOnly({"fill", "line", "commands"}) || !fields.colour("fill", out.fill)) {
        return false;
    }
    // emplace() runs only when the field is there, so a path without "line" keeps an empty
    // out.line, distinct from a line with default values.
    if (const Json* line = fields.find("line");
        line && !readLine(errors, *line, fields.pathOf("line"), out.line.emplace())) {
        return false;
    }
    const Json* commands = fields.find("commands");
    // A path without commands is valid and stays empty.
    if (commands == nullptr) {
        return true;
    }
    JsonPath at = fields.pathOf("commands");
    // This bounds a single path; the running total below bounds the whole shape, since two paths
    // can each be within the limit and exceed it together. Checking the single array first also
    // keeps the sum from overflowing.
    if (!expectArray(errors, *commands, at, limits::maxCommandsPerShape)) {
        return false;
    }
    commandCount += commands->size();
    if (commandCount > limits::maxCommandsPerShape) {
        return errors.fail(ParseErrorKind::TooMany, at,
                           "more than " + std::to_string(limits::maxCommandsPerShape) +
                               " commands in one shape");
    }
    // Sized only after both limits have passed, so the input cannot ask for more elements than a
    // shape may have.
    out.commands.resize(commands->size());
    for (std::size_t i = 0; i < commands->size(); ++i) {
        if (!readCommand(errors, (*commands)[i], at.index(i), out.commands[i])) {
            return false;
        }
    }
    return true;
}

bool readShape(ObjectReader& fields, ShapeSymbol& out) {
    if (!fields.allowOnly({"kind", "class", "param", "paths"})) {
        return false;
    }
    const Json* paths = fields.find("paths");
    if (paths == nullptr) {
        return true;
    }
    JsonPath at = fields.pathOf("paths");
    if (!expectArray(fields.errors(), *paths, at, limits::maxPathsPerShape)) {
        return false;
    }
    // One counter runs through all paths of the shape; resetting it for each path would turn the
    // limit per shape into a limit per path.
    std::size_t commandCount = 0;
    out.paths.resize(paths->size());
    for (std::size_t i = 0; i < paths->size(); ++i) {
        if (!readPath(fields.errors(), (*paths)[i], at.index(i), commandCount, out.paths[i])) {
            return false;
        }
    }
    return true;
}

// The chain stops at the first field that fails, so one error is reported even if several fields
// are bad. Unknown fields are refused before any value is read. The text length is limited in code
// points, not bytes.
bool readTextSymbol(ObjectReader& fields, TextSymbol& out) {
    return fields.allowOnly({"kind", "class", "param", "text", "font", "size", "colour", "bold", "align",
                             "direction", "width", "height", "wrap"}) &&
           fields.text("text", limits::maxTextLength, out.text) && fields.name("font", out.format.font) &&
           fields.number("size", 1, limits::maxFontSize, out.format.size) &&
           fields.colour("colour", out.format.colour) && fields.boolean("bold", out.format.bold) &&
           fields.choice(
               "align",
               {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}},
               out.format.align) &&
           fields.choice("direction",
                         {{"auto", TextDirection::Auto},
                          {"ltr", TextDirection::LeftToRight},
                          {"rtl", TextDirection::RightToLeft}},
                         out.format.direction) &&
           fields.number("width", 0, maxMagnitude, out.width) &&
           fields.number("height", 0, maxMagnitude, out.height) && fields.boolean("wrap", out.wrap);
}

// Checks the PNG's header and keeps the encoded bytes; the pixels are not decoded here. The output
// is written only after every check has passed.
bool readBitmap(ObjectReader& fields, BitmapSymbol& out) {
    Bytes png;
    if (!fields.allowOnly({"kind", "class", "param", "png"}) ||
        !fields.bytes("png", limits::maxBitmapBytes, png)) {
        return false;
    }
    auto size = readPngSize(png);
    if (!size) {
        return fields.errors().fail(ParseErrorKind::BadBitmap, fields.pathOf("png"), "not a PNG image");
    }
    // Has to come before the casts to int below, which would otherwise be given whatever size the
    // header claims.
    if (size->width == 0 || size->height == 0 || size->width > limits::maxPngDimension ||
        size->height > limits::maxPngDimension) {
        return fields.errors().fail(ParseErrorKind::BadBitmap, fields.pathOf("png"),
                                    "PNG of " + std::to_string(size->width) + " x " +
                                        std::to_string(size->height) + " pixels; each side must be 1 to " +
                                        std::to_string(limits::maxPngDimension));
    }
    out.width = static_cast<int>(size->width);
    out.height = static_cast<int>(size->height);
    // Held through a shared pointer to const, so copying the symbol copies a pointer and not the
    // image.
    out.png = std::make_shared<const Bytes>(std::move(png));
    return true;
}

bool readSound(ObjectReader& fields, SoundSymbol& out) {
    Bytes wav;
    if (!fields.allowOnly({"kind", "class", "param", "wav"}) ||
        !fields.bytes("wav", limits::maxSoundBytes, wav)) {
        return false;
    }
    // Only the header is looked at here. A file that passes can still fail to decode later, and
    // SymbolLibrary::soundFor() then yields null.
    if (!hasWaveHeader(wav)) {
        return fields.errors().fail(ParseErrorKind::BadSound, fields.pathOf("wav"), "not a RIFF WAVE file");
    }
    out.wav = std::make_shared<const Bytes>(std::move(wav));
    return true;
}

// The states are names of other symbols. Only "up" must be given; for a missing "down" or "hit"
// SymbolLibrary::makeButton() passes a null state on to the button.
bool readButton(ObjectReader& fields, ButtonSymbol& out) {
    return fields.allowOnly({"kind", "class", "param", "up", "down", "hit"}) &&
           fields.name("up", out.up, Presence::Required) && fields.name("down", out.down) &&
           fields.name("hit", out.hit);
}

// Without a value the parameter keeps its initial state. A parameter is accepted even when the
// symbol names no class.
bool readParam(ErrorSink& errors, const Json* value, const JsonPath& where, ClassParam& out) {
    if (value == nullptr) {
        return true;
    }
    // True for signed and unsigned values but not for floats, so 3 is taken and 3.0 is refused as
    // a wrong type. With the full int64 range as bounds, the only integers readInteger() can
    // refuse are unsigned ones above 9223372036854775807.
    if (value->is_number_integer()) {
        return readInteger(errors, *value, where, std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max(), out.emplace<std::int64_t>());
    }
    if (value->is_string()) {
        // Strings follow the rules for names, so an empty or over-long one is an error.
        return readName(errors, *value, where, out.emplace<std::string>());
    }
    return errors.fail(ParseErrorKind::WrongType, where,
                       "expected an integer or a string, found " + std::string(describeType(*value)));
}

// emplace() makes the body hold the kind's alternative before the reader fills it in place, so the
// variant itself records the kind and Symbol needs no separate field for it.
bool readBody(ObjectReader& fields, SymbolKind kind, SymbolBody& out) {
    switch (kind) {
    case SymbolKind::Clip:
        return readClip(fields, out.emplace<ClipSymbol>());
    case SymbolKind::Shape:
        return readShape(fields, out.emplace<ShapeSymbol>());
    case SymbolKind::Text:
        return readTextSymbol(fields, out.emplace<TextSymbol>());
    case SymbolKind::Bitmap:
        return readBitmap(fields, out.emplace<BitmapSymbol>());
    case SymbolKind::Sound:
        return readSound(fields, out.emplace<SoundSymbol>());
    case SymbolKind::Button:
        return readButton(fields, out.emplace<ButtonSymbol>());
    }
    return false;
}

} // namespace

bool readSymbol(ErrorSink& errors, const Json& value, const JsonPath& where, Symbol& out) {
    if (!value.is_object()) {
        return errors.fail(ParseErrorKind::WrongType, where,
                           "expected a symbol object, found " + std::string(describeType(value)));
    }
    ObjectReader fields(errors, value, where);
    SymbolKind kind = SymbolKind::Clip;
    // "kind" must be read first because readBody() chooses by it. The check for unknown fields
    // sits in the body readers, so a bad "class" or "param" is reported before a stray field.
    return fields.choice("kind",
                         {{"clip", SymbolKind::Clip},
                          {"shape", SymbolKind::Shape},
                          {"text", SymbolKind::Text},
                          {"bitmap", SymbolKind::Bitmap},
                          {"sound", SymbolKind::Sound},
                          {"button", SymbolKind::Button}},
                         kind, Presence::Required) &&
           fields.name("class", out.className) &&
           readParam(errors, fields.find("param"), fields.pathOf("param"), out.param) &&
           readBody(fields, kind, out.body);
}

} // namespace brisalm::anim
