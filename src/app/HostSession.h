// HostSession: what both hosts (the window and the headless driver) set up the same way: the
// scheduler, the stage with its services (the device's storage under the device root among them),
// and the root timeline loaded from the main animation file of the package.
#pragma once

#include "app/HostOptions.h"
#include "runtime/anim/ClassRegistry.h"
#include "runtime/anim/Document.h"
#include "runtime/display/Clip.h"
#include "runtime/io/DeviceFs.h"
#include "runtime/stage/Scheduler.h"
#include "runtime/stage/Stage.h"
#include "video/VideoSettings.h"

#include <filesystem>
#include <memory>
#include <string>

namespace brisalm::app {

struct SessionOptions {
    std::filesystem::path packageFolder; // the app's installed files
    std::filesystem::path mainFile;      // empty: packageFolder / "main.anim"
    std::filesystem::path deviceRoot{};  // the host folder of the device's storage; empty: none
    std::string userFolder{io::defaultUserFolder};
    net::HttpSettings http{}; // for every HTTPS request of the run; the body cap is the build's
    video::VideoSettings video{video::buildVideoSettings()};
};

// The session's options from the host's: the build's settings where the host gives none, and
// the default device root.
SessionOptions sessionOptions(const HostOptions& options);

class HostSession {
public:
    HostSession(ClockKind clock, SessionOptions options, std::shared_ptr<media::Mixer> mixer);
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;
    ~HostSession();

    // Reads and parses the main file and starts its root on the stage; false, with `error()`
    // telling why, when the file cannot be used. The memory the parse freed goes back to the
    // system.
    bool start();
    // Starts the root of a main file parsed already (a fuzzer's many runs parse it once).
    bool start(anim::Document document);
    const std::string& error() const { return m_error; }

    Scheduler& scheduler() { return m_scheduler; }
    Stage& stage() { return *m_stage; }
    const std::shared_ptr<Stage>& stagePtr() const { return m_stage; }
    // The root timeline, null before `start` succeeded.
    const std::shared_ptr<Clip>& root() const { return m_root; }

private:
    bool startMainFile();

    Scheduler m_scheduler;
    SessionOptions m_options;
    std::shared_ptr<Stage> m_stage;
    std::shared_ptr<Clip> m_root;
    std::string m_error;
};

} // namespace brisalm::app
