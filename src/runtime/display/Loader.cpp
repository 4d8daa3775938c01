/*
 * Turns a load request into the loader's content in two steps. `begin` numbers the request and
 * posts it to the stage's scheduler, or keeps it until the loader joins a stage; `finish` later
 * reads, parses, builds and shows it. The number decides which request counts: a posted task whose
 * number is no longer the latest does nothing.
 */
#include "runtime/display/Loader.h"

#include "runtime/anim/Limits.h"
#include "runtime/anim/Parser.h"
#include "runtime/anim/SymbolLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/io/FileReader.h"
#include "runtime/stage/Stage.h"

namespace brisalm {

namespace {

// A relative path that stays inside the package folder: no root, no "..".
bool insidePackage(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) {
        return false;
    }
    // `a/b` passes, but `a/../b` is refused even though it would come back inside.
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace

std::shared_ptr<Loader> Loader::create() {
    auto loader = std::shared_ptr<Loader>(new Loader());
    // Done here and not in the constructor because `listen` is given the owning pointer, which
    // does not exist until construction ends.
    loader->listen(EventType::AddedToStage, loader, &Loader::startWhenOnStage);
    return loader;
}

Loader::Loader() = default;

void Loader::load(const std::string& relativePath) {
    begin({relativePath, nullptr, {}});
}

void Loader::loadBytes(Bytes bytes, LoadSettings settings) {
    loadBytes(std::make_shared<const Bytes>(std::move(bytes)), settings);
}

void Loader::loadBytes(std::shared_ptr<const Bytes> bytes, LoadSettings settings) {
    begin({std::nullopt, std::move(bytes), settings});
}

void Loader::begin(Request request) {
    ++m_requests;
    unsigned generation = ++m_generation;
    auto stage = this->stage();
    if (!stage) {
        m_waiting = std::move(request);
        return;
    }
    m_waiting.reset();
    // Held weakly so that a queued task does not keep alive a loader that nothing else holds.
    std::weak_ptr<Loader> weak = self<Loader>();
    stage->scheduler().post([weak, request = std::move(request), generation] {
        if (auto loader = weak.lock()) {
            loader->finish(request, generation);
        }
    });
}

void Loader::startWhenOnStage(const Event&) {
    if (m_waiting) {
        Request request = std::move(*m_waiting);
        m_waiting.reset();
        --m_requests; // the same request, started now
        begin(std::move(request));
    }
}

std::optional<Loader::Bytes> Loader::readPackageFile(const std::string& relativePath) {
    auto stage = this->stage();
    std::filesystem::path relative(relativePath);
    if (!stage || !insidePackage(relative)) {
        m_error = LoadError{LoadFailure::Refused, std::nullopt};
        return std::nullopt;
    }
    auto read = io::readFile(stage->packageFolder() / relative, anim::limits::maxInputBytes);
    if (!read.ok()) {
        auto failure =
            read.failure() == io::ReadFailure::NotFound ? LoadFailure::NotFound : LoadFailure::Unreadable;
        m_error = LoadError{failure, std::nullopt};
        return std::nullopt;
    }
    return std::move(read).bytes();
}

void Loader::finish(const Request& request, unsigned generation) {
    if (generation != m_generation) {
        return; // replaced by a newer request
    }
    // The loader may have left the stage since the request was posted: a path is then refused, and
    // bytes go on without a registry.
    auto stage = this->stage();
    std::optional<Bytes> fileBytes;
    if (request.path) {
        fileBytes = readPackageFile(*request.path);
        if (!fileBytes) {
            return;
        }
    }
    // Refers to the file's buffer or the caller's shared one, so nothing is copied before parsing.
    const Bytes& bytes = fileBytes ? *fileBytes : *request.bytes;
    auto parsed = anim::parseAnimation(bytes);
    if (!parsed.ok()) {
        m_error = LoadError{LoadFailure::Parse, parsed.error()};
        return;
    }
    bool bindClasses = request.path || request.settings.codeImport == CodeImport::Allowed;
    auto registry = bindClasses && stage ? stage->registry() : nullptr;
    auto library = anim::SymbolLibrary::create(std::move(parsed).document(), registry);
    auto content = library->instantiate(library->document().root);
    if (!content) {
        m_error = LoadError{LoadFailure::Parse, std::nullopt};
        return;
    }
    m_error.reset();
    // Old content goes only once the new is built, and a new clip starts after it is added.
    // Complete comes last, so listeners find the content in place and no error.
    removeAll();
    add(content);
    if (auto clip = std::dynamic_pointer_cast<Clip>(content)) {
        clip->start();
    }
    Event complete(EventType::Complete);
    dispatch(complete);
}

} // namespace brisalm
