/*
 * Drives a HostSession on a virtual clock and reports its state as JSON. Input goes to the stage
 * or the application, and the scheduler then runs what is already due, so a caller sees the
 * effects without moving time. Only tick and advance move the clock; await spends real time on the
 * network instead. Objects are looked up by name through find, which tapNamed and the second dump
 * share.
 */
#include "app/HeadlessDriver.h"

#include "app/Screenshot.h"
#include "runtime/display/TextField.h"
#include "runtime/net/NetLoop.h"
#include "scroll/IOSScrollArea.h"
#include "scroll/IOSScrollThumb.h"
#include "shell/RootTimeline.h"
#include "video/VideoItem.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

namespace brisalm::app {

namespace {

// Searches in pre-order and never tests `from` itself. A child's whole subtree comes before its
// next sibling: if the first child holds a nested "x" and the second child is itself named "x",
// the nested one is returned.
std::shared_ptr<DisplayObject> findBelow(const std::shared_ptr<DisplayObject>& from,
                                         const std::string& name) {
    auto container = std::dynamic_pointer_cast<Container>(from);
    if (!container) {
        return nullptr;
    }
    for (const auto& child : container->children()) {
        if (child->name() == name) {
            return child;
        }
        if (auto found = findBelow(child, name)) {
            return found;
        }
    }
    return nullptr;
}

const char* scrollState(scroll::IOSScrollArea::State state) {
    switch (state) {
    case scroll::IOSScrollArea::State::Dragging:
        return "dragging";
    case scroll::IOSScrollArea::State::Gliding:
        return "gliding";
    case scroll::IOSScrollArea::State::Idle:
        break;
    }
    return "idle";
}

} // namespace

// The mixer is declared before the session and so is built first; with the members swapped, the
// session would be handed a pointer not yet made. The driver keeps its own pointer, typed as
// SilentMixer, to read the recorded counts.
HeadlessDriver::HeadlessDriver(SessionOptions options)
    : m_mixer(std::make_shared<media::SilentMixer>()),
      m_session(ClockKind::Virtual, std::move(options), m_mixer) {}

void HeadlessDriver::tick(int n) {
    for (int i = 0; i < n; ++i) {
        // Progress is measured by the stage's own tick count, since one step of the scheduler may
        // run a timer and no frame.
        auto before = stage().tickCount();
        while (stage().tickCount() == before) {
            auto due = m_session.scheduler().nextDue();
            // Steps just as far as the next due entry, so timers before the frame run at their own
            // times. With now at 100 and the next entry at 140 the step is 40; an entry already
            // overdue at 90 gives 0, as the clock must not go back.
            m_session.scheduler().advance(due ? std::max(0.0, *due - m_session.scheduler().now()) : 0.0);
        }
    }
}

void HeadlessDriver::advance(double ms) {
    m_session.scheduler().advance(ms);
}

bool HeadlessDriver::await(double ms) {
    constexpr double turnMs = 5;
    net::NetLoop& network = *stage().network().loop;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
    for (;;) {
        // Due work runs before the busy check, because a report may start another request, which
        // then keeps the wait going. Even with `ms` at 0 this happens once.
        m_session.scheduler().runDue();
        if (!network.busy()) {
            return true;
        }
        auto left =
            std::chrono::duration<double, std::milli>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            return false;
        }
        // Short turns let posted work run between them. The last turn is cut to the time left:
        // with 3 ms to go it asks for 3, not 5.
        network.pump(std::min(turnMs, left));
    }
}

void HeadlessDriver::press(Point p) {
    stage().press(p);
    m_session.scheduler().runDue();
}

void HeadlessDriver::move(Point p) {
    stage().move(p);
    m_session.scheduler().runDue();
}

void HeadlessDriver::release(Point p) {
    stage().release(p);
    m_session.scheduler().runDue();
}

// Due work runs once, after both halves, whereas press followed by release would also run it in
// between.
void HeadlessDriver::tap(Point p) {
    stage().press(p);
    stage().release(p);
    m_session.scheduler().runDue();
}

bool HeadlessDriver::tapNamed(const std::string& path) {
    auto object = find(path);
    if (!object) {
        return false;
    }
    // The tap is made by position: the named object supplies only the point, and its visibility is
    // not checked.
    tap(centreOf(*object));
    return true;
}

void HeadlessDriver::key(Key key, char32_t character) {
    application().keyDown(key, character);
    m_session.scheduler().runDue();
}

void HeadlessDriver::activate() {
    application().activate();
    m_session.scheduler().runDue();
}

void HeadlessDriver::deactivate() {
    application().deactivate();
    m_session.scheduler().runDue();
}

bool HeadlessDriver::screenshot(const std::filesystem::path& file, double scale) {
    return writeScreenshot(stage(), file, scale);
}

// A segment may lie at any depth below the previous one, so a path can skip levels. An empty path
// never enters the loop and leaves `at` on the stage, which the last line turns into null.
std::shared_ptr<DisplayObject> HeadlessDriver::find(const std::string& path) {
    std::shared_ptr<DisplayObject> at = m_session.stagePtr();
    std::stringstream segments(path);
    std::string segment;
    while (at && std::getline(segments, segment, '.')) {
        at = findBelow(at, segment);
    }
    return at == m_session.stagePtr() ? nullptr : at;
}

Point HeadlessDriver::centreOf(const DisplayObject& object) {
    Bounds b = object.getBounds(nullptr);
    return {b.left + b.width / 2, b.top + b.height / 2};
}

std::optional<std::vector<int>> HeadlessDriver::backHistory() const {
    // The cast also gives null when there is no root yet, so this can be called before start.
    auto root = std::dynamic_pointer_cast<shell::RootTimeline>(m_session.root());
    if (!root || !root->back()) {
        return std::nullopt;
    }
    return root->back()->frames();
}

// Works before start too, giving frame 0 and a null label. A missing back history prints as null,
// an existing but empty one as [].
std::string HeadlessDriver::dump() {
    using nlohmann::json;
    const auto& root = m_session.root();
    auto label = root ? root->currentLabel() : std::nullopt;
    auto back = backHistory();
    auto& app = application();
    json line = {
        {"frame", root ? root->currentFrame() : 0},
        {"label", label ? json(*label) : json(nullptr)},
        {"back", back ? json(*back) : json(nullptr)},
        {"volume", m_mixer->volume()},
        {"stopAll", m_mixer->stopAllCount()},
        {"links", app.opener().opened()},
        {"linksOpened", app.opener().openedCount()},
        {"permissions", app.storagePermissionRequestCount()},
        {"keepAwake", app.idleMode() == IdleMode::KeepAwake},
        {"exited", app.exited()},
    };
    return line.dump();
}

std::string HeadlessDriver::dump(const std::string& path) {
    using nlohmann::json;
    auto object = find(path);
    if (!object) {
        return json{{"name", path}, {"found", false}}.dump();
    }
    Bounds b = object->getBounds(nullptr);
    json line = {
        {"name", path},
        {"found", true},
        {"visible", object->visible()},
        {"x", object->x()},
        {"y", object->y()},
        {"bounds", {b.left, b.top, b.width, b.height}},
        {"alpha", object->alpha()},
    };
    // The casts are independent tests, not a chain, so an object gets the extra fields of each
    // kind it matches.
    if (auto clip = std::dynamic_pointer_cast<Clip>(object)) {
        line["frame"] = clip->currentFrame();
        line["playing"] = clip->playing();
    }
    if (auto field = std::dynamic_pointer_cast<TextField>(object)) {
        line["text"] = field->text();
    }
    if (auto item = std::dynamic_pointer_cast<video::VideoItem>(object)) {
        auto state = item->state();
        line["state"] = state ? json(std::string(video::stateName(*state))) : json(nullptr);
    }
    if (auto area = std::dynamic_pointer_cast<scroll::IOSScrollArea>(object)) {
        line["state"] = scrollState(area->state());
    }
    if (auto thumb = std::dynamic_pointer_cast<scroll::IOSScrollThumb>(object)) {
        line["height"] = thumb->height();
    }
    return line.dump();
}

} // namespace brisalm::app
