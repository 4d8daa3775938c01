#include "app/HostSession.h"

#include "app/ClassBindings.h"
#include "runtime/anim/Limits.h"
#include "runtime/anim/Parser.h"
#include "runtime/anim/SymbolLibrary.h"
#include "runtime/io/FileReader.h"
#include "runtime/media/Mixer.h"
#include "runtime/net/NetLoop.h"
#include "video/VideoLimits.h"

#include <malloc.h>

namespace brisalm::app {

SessionOptions sessionOptions(const HostOptions& options) {
    SessionOptions session;
    session.packageFolder = options.packageFolder;
    session.mainFile = options.mainFile.value_or("");
    session.deviceRoot = options.deviceRoot.value_or(defaultDeviceRoot());
    session.userFolder = options.userFolder.value_or(std::string(io::defaultUserFolder));
    session.http.caFile = options.caFile;
    // SessionOptions already starts with the build's video settings, so falling back to the
    // field's own value keeps them when no option is given.
    session.video.contentServerBase = options.contentBase.value_or(session.video.contentServerBase);
    session.video.probeAddress = options.probeAddress.value_or(session.video.probeAddress);
    return session;
}

// The stage is created from the scheduler, so m_scheduler must stay declared before m_stage; it is
// then also destroyed after it.
HostSession::HostSession(ClockKind clock, SessionOptions options, std::shared_ptr<media::Mixer> mixer)
    : m_scheduler(clock), m_options(std::move(options)), m_stage(Stage::create(m_scheduler)) {
    m_stage->setMixer(std::move(mixer));
    m_stage->setPackageFolder(m_options.packageFolder);
    net::HttpSettings http = m_options.http;
    http.maxBodyBytes = video::maxVideoBytes; // one bound for a downloaded body and a stored file
    m_stage->setNetwork({std::make_shared<net::NetLoop>(), http});
    m_stage->setRegistry(makeClassRegistry(m_options.video));
    // With an empty device root no device storage is installed on the stage.
    if (!m_options.deviceRoot.empty()) {
        m_stage->setDevice(
            std::make_shared<io::DeviceFs>(m_options.deviceRoot, m_options.userFolder, video::maxVideoBytes));
    }
}

HostSession::~HostSession() {
    // Drop the tree before the scheduler that its timers and loaders use, then the network work
    // that dropped objects left running: it holds them.
    m_root.reset();
    // The stage holds the root as well, so resetting m_root alone would not release the tree.
    m_stage->removeAll();
    m_stage->network().loop->shutdown();
}

bool HostSession::start() {
    const bool started = startMainFile();
    // Parsing the main file frees megabytes in blocks that glibc keeps for later allocations; it
    // is parsed once, so they go back to the system.
    malloc_trim(0);
    return started;
}

bool HostSession::startMainFile() {
    auto path = m_options.mainFile.empty() ? m_options.packageFolder / "main.anim" : m_options.mainFile;
    auto read = io::readFile(path, anim::limits::maxInputBytes);
    if (!read.ok()) {
        m_error = "cannot read " + path.string() + ": " + std::string(io::describe(read.failure()));
        return false;
    }
    auto parsed = anim::parseAnimation(read.bytes());
    if (!parsed.ok()) {
        m_error = path.string() + ": " + parsed.error().where + ": " + parsed.error().message;
        return false;
    }
    if (!start(std::move(parsed).document())) {
        m_error = path.string() + ": " + m_error;
        return false;
    }
    return true;
}

bool HostSession::start(anim::Document document) {
    auto library = anim::SymbolLibrary::create(std::move(document), m_stage->registry());
    // The document has been moved into the library, so the root's name is read back from there. A
    // root that is not a Clip casts to null, and the stage is left without it.
    m_root = std::dynamic_pointer_cast<Clip>(library->instantiate(library->document().root));
    if (!m_root) {
        m_error = "the root symbol is not a clip";
        return false;
    }
    m_stage->add(m_root);
    m_root->start();
    return true;
}

} // namespace brisalm::app
