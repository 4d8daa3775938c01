// HeadlessDriver: runs the app without a window, on a virtual clock, for tests, tours and
// screenshots.
//
// Time moves only when asked (`tick`, `advance`), so every run of the same input is the same.
// Input goes in as a finger (press, move, release, tap) and device keys; what the app did comes
// out through inspection: the root frame, any named object, the latest opened links, the counts
// of links and permission requests, the mixer's volume and stop-all count. Sound is silent and
// recorded.
#pragma once

#include "app/HostSession.h"
#include "runtime/media/SilentMixer.h"
#include "runtime/platform/Application.h"

#include <optional>
#include <string>
#include <vector>

namespace brisalm::app {

class HeadlessDriver {
public:
    explicit HeadlessDriver(SessionOptions options);

    bool start() { return m_session.start(); }
    bool start(anim::Document document) { return m_session.start(std::move(document)); }
    const std::string& error() const { return m_session.error(); }

    // `n` frame ticks, with the timers due on the way.
    void tick(int n = 1);
    void advance(double ms);
    // Runs the network in real time, without moving the virtual clock (so no frame tick runs),
    // until no probe or download is under way or `ms` milliseconds have passed; the reports and
    // the work they post run on the way. Whether the network went idle.
    bool await(double ms);

    void press(Point p);
    void move(Point p);
    void release(Point p);
    // Press and release at one point, in one input step.
    void tap(Point p);
    // Taps the centre of the object that `path` names; false when it names none.
    bool tapNamed(const std::string& path);
    void key(Key key, char32_t character = 0);
    void activate();
    void deactivate();
    // Renders the stage and writes it as PNG; false when the file cannot be written.
    bool screenshot(const std::filesystem::path& file, double scale = 1.0);

    // A dotted path of instance names: each segment is found depth-first below the previous one
    // among the objects on the stage. Null when not found.
    std::shared_ptr<DisplayObject> find(const std::string& path);
    // The centre of the object's bounds on the stage.
    static Point centreOf(const DisplayObject& object);

    const std::shared_ptr<Clip>& root() const { return m_session.root(); }
    Stage& stage() { return m_session.stage(); }
    media::SilentMixer& mixer() { return *m_mixer; }
    Application& application() { return m_session.stage().application(); }
    // The root timeline's back history; none before the main screen, or for another root.
    std::optional<std::vector<int>> backHistory() const;

    // One JSON line: frame, label, back, volume, stopAll, links (the latest SystemOpener::kept),
    // linksOpened, permissions, keepAwake, exited.
    std::string dump();
    // One JSON line about the named object; {"name": NAME, "found": false} when there is none.
    std::string dump(const std::string& path);

private:
    std::shared_ptr<media::SilentMixer> m_mixer;
    HostSession m_session;
};

} // namespace brisalm::app
