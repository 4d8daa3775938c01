// Loader: a container that shows the content of an animation file.
//
// `load` reads a file of the app's package (relative to the stage's package folder) and
// `loadBytes` parses bytes in memory. Both return at once; the content arrives in a later turn of
// the main loop, becomes the loader's only child, starts at its frame 1 and plays in the stage's
// ticks, and then the loader dispatches Complete. A request made while the loader is off the
// stage waits until it joins the stage. A newer request replaces an older one still under way.
//
// A failure (a missing file, a path leaving the package folder, bytes the parser refuses) leaves
// the loader empty and raises nothing; `error()` tells what went wrong. Class names in packaged
// files are bound through the stage's class registry; for bytes they are bound only when the
// load settings allow code import, and ignored otherwise. No native code is ever loaded.
#pragma once

#include "runtime/anim/ParseError.h"
#include "runtime/display/Container.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brisalm {

enum class CodeImport { NotAllowed, Allowed };

struct LoadSettings {
    CodeImport codeImport = CodeImport::NotAllowed;
};

enum class LoadFailure { NotFound, Refused, Unreadable, Parse };

struct LoadError {
    LoadFailure failure;
    std::optional<anim::ParseError> parse; // for LoadFailure::Parse
};

class Loader : public Container {
public:
    using Bytes = std::vector<std::uint8_t>;
    static std::shared_ptr<Loader> create();

    void load(const std::string& relativePath);
    void loadBytes(Bytes bytes, LoadSettings settings = {});
    // The same, sharing the caller's buffer instead of taking a copy; the buffer must not change.
    void loadBytes(std::shared_ptr<const Bytes> bytes, LoadSettings settings = {});

    // The loaded content, or null while nothing has arrived.
    std::shared_ptr<DisplayObject> content() const { return childAt(0); }
    const std::optional<LoadError>& error() const { return m_error; }
    // How many requests this loader has received.
    int requestCount() const { return m_requests; }

protected:
    Loader();

private:
    struct Request {
        std::optional<std::string> path;    // none for bytes
        std::shared_ptr<const Bytes> bytes; // none for a path
        LoadSettings settings;
    };
    void begin(Request request);
    void startWhenOnStage(const Event&);
    void finish(const Request& request, unsigned generation);
    std::optional<Bytes> readPackageFile(const std::string& relativePath);

    std::optional<Request> m_waiting;
    std::optional<LoadError> m_error;
    unsigned m_generation = 0;
    int m_requests = 0;
};

} // namespace brisalm
