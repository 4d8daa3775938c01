/*
 * Drives the display tree from two sides: a repeating scheduler task that advances clips and sends
 * ticks, and pointer calls that become press, release and tap events. A press remembers its target
 * and button as weak references, moves update the button, and the release settles both. Handlers
 * may change the tree at any point, so ticks work on collected lists and check each object again
 * before using it.
 */
#include "runtime/stage/Stage.h"

#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/io/DeviceFs.h"
#include "runtime/media/SilentMixer.h"
#include "runtime/net/NetLoop.h"
#include "runtime/platform/Application.h"

namespace brisalm {

namespace {

// Collects parents before their children and holds shared pointers, so a clip removed during the
// tick stays alive until the list is done.
void collectPlayingClips(const std::shared_ptr<DisplayObject>& object,
                         std::vector<std::shared_ptr<Clip>>& out) {
    auto clip = std::dynamic_pointer_cast<Clip>(object);
    if (clip && clip->playing()) {
        out.push_back(clip);
    }
    if (auto container = std::dynamic_pointer_cast<Container>(object)) {
        for (const auto& child : container->children()) {
            collectPlayingClips(child, out);
        }
    }
}

void collectTickListeners(const std::shared_ptr<DisplayObject>& object,
                          std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (object->hasListeners(EventType::Tick)) {
        out.push_back(object);
    }
    if (auto container = std::dynamic_pointer_cast<Container>(object)) {
        for (const auto& child : container->children()) {
            collectTickListeners(child, out);
        }
    }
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
    : m_scheduler(scheduler), m_settings(settings), m_mixer(std::make_shared<media::SilentMixer>()),
      m_application(std::make_shared<Application>()), m_device(std::make_shared<io::DeviceFs>()),
      m_network{std::make_shared<net::NetLoop>(), {}} {}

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
    }
}

void Stage::tick() {
    ++m_tickCount;
    // Holds the stage until the tick ends, even if a handler drops the last outside reference.
    auto me = self<Stage>();
    std::vector<std::shared_ptr<Clip>> clips;
    collectPlayingClips(me, clips);
    for (const auto& clip : clips) {
        // An earlier clip's advance may have stopped this one or taken it off the stage.
        if (clip->playing() && clip->stage() == me) {
            clip->advance();
        }
    }
    std::vector<std::shared_ptr<DisplayObject>> listeners;
    // Listeners are collected after the clips have advanced, so objects placed by this frame
    // already get its tick.
    collectTickListeners(me, listeners);
    for (const auto& object : listeners) {
        if (object->stage() == me) {
            Event event(EventType::Tick);
            object->dispatch(event);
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
