/*
 * Fills a Document from the top-level object of a parsed file. readDocument runs the steps as one
 * && chain that stops at the first failure: version, permitted fields, frame rate, stage, root,
 * then the symbol table, whose entries go to readSymbol. The steps share one ObjectReader and
 * through it one ErrorSink. After a failure the Document may be partly filled, so it is of use
 * only when the result is true.
 */
#include "runtime/anim/DocumentReader.h"

#include "runtime/anim/Limits.h"
#include "runtime/anim/ObjectReader.h"
#include "runtime/anim/SymbolReader.h"

namespace brisalm::anim {

namespace {

// Format and version come first, so that a file of another version is reported as such rather
// than by the first field this version does not know.
bool readVersion(ObjectReader& fields, Document& out) {
    std::string format;
    if (!fields.name("format", format, Presence::Required)) {
        return false;
    }
    if (format != formatName) {
        return fields.errors().fail(ParseErrorKind::BadVersion, fields.pathOf("format"),
                                    "\"" + format + "\" is not \"" + std::string(formatName) + "\"");
    }
    const Json* version = fields.require("version");
    if (version == nullptr) {
        return false;
    }
    // The type is tested before the value because the library's comparison treats 1.0 as equal to
    // 1, so a floating-point version would otherwise pass.
    if (!version->is_number_integer()) {
        return fields.errors().fail(ParseErrorKind::WrongType, fields.pathOf("version"),
                                    "expected an integer, found " + std::string(describeType(*version)));
    }
    // Compared as a Json value, without narrowing to int first, so a huge number cannot wrap round
    // to the expected version.
    if (*version != formatVersion) {
        return fields.errors().fail(ParseErrorKind::BadVersion, fields.pathOf("version"),
                                    "version " + version->dump() + " is not understood; this reader reads " +
                                        std::to_string(formatVersion));
    }
    out.version = formatVersion;
    return true;
}

// Without a stage field the Document keeps its default size of 480 by 800.
bool readStage(ObjectReader& fields, Document& out) {
    const Json* stage = fields.find("stage");
    if (stage == nullptr) {
        return true;
    }
    JsonPath at = fields.pathOf("stage");
    // The length is settled before the elements are indexed; [480] and [480, 800, 1] are both
    // refused as the wrong type.
    if (!stage->is_array() || stage->size() != 2) {
        return fields.errors().fail(ParseErrorKind::WrongType, at, "the stage is [width, height]");
    }
    return readNumber(fields.errors(), (*stage)[0], at.index(0), 1, limits::maxStageSize, out.stageWidth) &&
           readNumber(fields.errors(), (*stage)[1], at.index(1), 1, limits::maxStageSize, out.stageHeight);
}

bool readSymbols(ObjectReader& fields, Document& out) {
    const Json* symbols = fields.require("symbols");
    if (symbols == nullptr) {
        return false;
    }
    JsonPath at = fields.pathOf("symbols");
    if (!expectObject(fields.errors(), *symbols, at, limits::maxSymbols)) {
        return false;
    }
    for (const auto& [name, value] : symbols->items()) {
        JsonPath where = at.key(name);
        if (name.empty()) {
            return fields.errors().fail(ParseErrorKind::OutOfRange, where, "symbol names are not empty");
        }
        // The map entry is created first and filled in place, so a symbol that fails to read still
        // leaves its entry behind in out.
        if (!readSymbol(fields.errors(), value, where, out.symbols[name])) {
            return false;
        }
    }
    return true;
}

} // namespace

bool readDocument(ErrorSink& errors, const Json& tree, Document& out) {
    JsonPath top;
    ObjectReader fields(errors, tree, top);
    // Only an object goes on to the version check; for any other value the result is that of
    // allowOnly with an empty list.
    if (!tree.is_object()) {
        return fields.allowOnly({});
    }
    return readVersion(fields, out) &&
           fields.allowOnly({"format", "version", "frameRate", "stage", "root", "symbols"}) &&
           fields.number("frameRate", 1, limits::maxFrameRate, out.frameRate) && readStage(fields, out) &&
           fields.name("root", out.root, Presence::Required) && readSymbols(fields, out);
}

} // namespace brisalm::anim
