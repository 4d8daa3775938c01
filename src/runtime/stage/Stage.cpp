#include "runtime/stage/Stage.h"

#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/io/DeviceFs.h"
#include "runtime/media/SilentMixer.h"
#include "runtime/net/NetLoop.h"
#include "runtime/platform/Application.h"

namespace brisalm {

namespace {

// Objects of `list` that are still alive, held for the length of a pass.
template <class T> std::vector<std::shared_ptr<T>> lockAll(const std::vector<std::weak_ptr<T>>& list) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(list.size());
    for (const auto& weak : list) {
        if (auto object = weak.lock()) {
            out.push_back(std::move(object));
        }
    }
    return out;
}

} // namespace

std::shared_ptr<Stage> Stage::create(Scheduler& scheduler, StageSettings settings) {
    auto stage = std::shared_ptr<Stage>(new Stage(scheduler, settings));
    std::weak_ptr<Stage> weak = stage;
    // The task holds the stage weakly; a shared pointer here would let the scheduler keep it
    // alive. That needs an owning shared_ptr, which does not exist yet in the constructor. A frame
    // rate of 25 gives a tick every 40 ms.
    stage->m_tickTask = scheduler.every(1000.0 / settings.frameRate, [weak] {
        if (auto s = weak.lock()) {
            s->tick();
        }
    });
    return stage;
}

Stage::Stage(Scheduler& scheduler, StageSettings settings)
    : Container(NodeKind::Container), m_scheduler(scheduler), m_settings(settings),
      m_mixer(std::make_shared<media::SilentMixer>()), m_application(std::make_shared<Application>()),
      m_device(std::make_shared<io::DeviceFs>()), m_network{std::make_shared<net::NetLoop>(), {}} {}

Stage::~Stage() {
    // Uses the scheduler once more, so the scheduler must outlive the stage.
    m_scheduler.cancel(m_tickTask);
}

void Stage::setNetwork(net::Network network) {
    // A network without a loop is ignored as a whole, and the one in place stays.
    if (network.loop) {
        m_network = std::move(network);
    }
}

void Stage::setMixer(std::shared_ptr<media::Mixer> mixer) {
    if (mixer) {
        m_mixer = std::move(mixer);
        m_mixer->keepTimeOn(m_scheduler);
    }
}

void Stage::tick() {
    ++m_tickCount;
    auto keep = self<Stage>(); // a handler may let go of the stage
    refreshTickLists();
    for (const auto& clip : lockAll(m_playingClips)) {
        if (clip->playing() && clip->stageNode() == this) {
            clip->advance();
        }
    }
    refreshTickLists();
    for (const auto& object : lockAll(m_tickListeners)) {
        if (object->stageNode() == this) {
            Event event(EventType::Tick);
            object->dispatch(event);
        }
    }
}

// Every change that could empty or fill the lists (an object leaving the stage, a clip stopping,
// a listener forgotten) moves the tree revision, so fresh lists answer as a walk would.
bool Stage::ticksHaveWork() {
    refreshTickLists();
    return !m_playingClips.empty() || !m_tickListeners.empty();
}

std::optional<double> Stage::nextWork() {
    return ticksHaveWork() ? m_scheduler.nextDue() : m_scheduler.nextDueBesides(m_tickTask);
}

void Stage::skipIdleTicks(double time) {
    if (!ticksHaveWork()) {
        m_scheduler.skipRunsBefore(m_tickTask, time);
    }
}

// The lists are what a walk of the tree would find now: they are walked for again only after
// the tree's shape has changed.
void Stage::refreshTickLists() {
    if (m_tickListsRevision && *m_tickListsRevision == treeRevision()) {
        return;
    }
    m_playingClips.clear();
    m_tickListeners.clear();
    collectTickWork(*this);
    m_tickListsRevision = treeRevision();
}

// Display order: a parent before its children, back to front. A clip of one frame has nothing to
// step through: it plays without work.
void Stage::collectTickWork(DisplayObject& object) {
    if (object.kind() == NodeKind::Clip && static_cast<Clip&>(object).playing() &&
        static_cast<Clip&>(object).totalFrames() > 1) {
        m_playingClips.push_back(object.self<Clip>());
    }
    if (object.hasListeners(EventType::Tick)) {
        m_tickListeners.push_back(object.self<DisplayObject>());
    }
    if (object.isContainer()) {
        for (const auto& child : static_cast<Container&>(object).children()) {
            collectTickWork(*child);
        }
    }
}

std::shared_ptr<DisplayObject> Stage::targetAt(Point p) {
    auto hit = hitObject(p);
    // Climbs from the hit object to the nearest interactive one, so a press on a plain picture
    // inside a button reaches the button. With none on the way, the stage itself is the target.
    for (auto object = hit; object; object = object->parent()) {
        if (object->interactive() == Interactive::Yes) {
            return object;
        }
    }
    return self<DisplayObject>();
}

void Stage::press(Point p) {
    m_pointer = p;
    auto target = targetAt(p);
    m_pressTarget = target;
    if (auto button = std::dynamic_pointer_cast<Button>(target)) {
        // The button goes down before the event is sent, so handlers find it pressed.
        button->setPressed(true);
        m_pressedButton = button;
    }
    PointerEvent event(EventType::Press, p.x, p.y);
    target->dispatch(event);
}

void Stage::move(Point p) {
    m_pointer = p;
    updatePressedButton(p);
}

void Stage::updatePressedButton(Point p) {
    if (auto button = m_pressedButton.lock()) {
        // Dragging off the button lets it up and dragging back presses it again, until the release
        // ends the hold.
        button->setPressed(targetAt(p) == button);
    }
}

void Stage::release(Point p) {
    m_pointer = p;
    if (auto button = m_pressedButton.lock()) {
        button->setPressed(false);
    }
    m_pressedButton.reset();
    auto target = targetAt(p);
    auto pressed = m_pressTarget.lock();
    // Cleared before any handler runs, so a press made from inside one is not wiped out
    // afterwards.
    m_pressTarget.reset();
    PointerEvent up(EventType::Release, p.x, p.y);
    target->dispatch(up);
    // A tap needs press and release on the same target, which must still be on the stage after its
    // release handlers have run.
    if (pressed && pressed == target && target->onStage()) {
        PointerEvent tap(EventType::Tap, p.x, p.y);
        target->dispatch(tap);
    }
}

} // namespace brisalm
