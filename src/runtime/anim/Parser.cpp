#include "runtime/anim/Parser.h"

#include "runtime/anim/DocumentReader.h"
#include "runtime/anim/Limits.h"
#include "runtime/anim/SymbolGraph.h"
#include "runtime/anim/TreeBuilder.h"

#include <new>
#include <stdexcept>

namespace brisalm::anim {

namespace {

ParseResult parseChecked(std::span<const std::uint8_t> bytes) {
    TreeFormat format = bytes[0] == '{' ? TreeFormat::Json : TreeFormat::Cbor;
    Json tree;
    if (auto error = TreeBuilder::build(bytes, format, tree)) {
        return std::move(*error);
    }
    ErrorSink errors;
    Document document;
    if (!readDocument(errors, tree, document) || !checkSymbolGraph(errors, document)) {
        return *errors.error();
    }
    return document;
}

} // namespace

ParseResult parseAnimation(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > limits::maxInputBytes) {
        return ParseError{ParseErrorKind::TooLarge, "",
                          "file of " + std::to_string(bytes.size()) + " bytes, more than " +
                              std::to_string(limits::maxInputBytes)};
    }
    if (bytes.empty()) {
        return ParseError{ParseErrorKind::Malformed, "", "empty file"};
    }
    // The readers check types before every access, so these are a second line: a library
    // exception or an allocation failure becomes a refusal, never a crash of the caller.
    try {
        return parseChecked(bytes);
    } catch (const nlohmann::json::exception& error) {
        return ParseError{ParseErrorKind::Malformed, "", error.what()};
    } catch (const std::bad_alloc&) {
        return ParseError{ParseErrorKind::TooLarge, "", "out of memory"};
    } catch (const std::length_error& error) {
        return ParseError{ParseErrorKind::TooLarge, "", error.what()};
    }
}

} // namespace brisalm::anim
