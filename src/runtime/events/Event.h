// Events of the stage runtime.
//
// An Event is created by whoever dispatches it and lives on the dispatcher's stack for the length
// of one dispatch; listeners get it by reference and must not keep it. Its target and current
// target are valid only during that dispatch. Event kinds are a closed list (EventType): the
// runtime's own events and those of its services.
#pragma once

namespace brisalm {

class EventDispatcher;

enum class EventType {
    Press,            // a finger goes down (PointerEvent, bubbles)
    Release,          // a finger goes up (PointerEvent, bubbles)
    Tap,              // press and release on the same object (PointerEvent, bubbles)
    Tick,             // once per frame tick, after every playing clip has advanced
    AddedToStage,     // the object or an ancestor joined the stage
    RemovedFromStage, // the object or an ancestor is about to leave the stage
    Activate,         // the application came to the front
    Deactivate,       // the application went to the back
    KeyDown,          // a device key (KeyEvent, cancelable)
    Complete,         // a loader or download finished
    Progress,         // a download received bytes
    Status,           // a network monitor's availability report
};

enum class EventPhase { None, Capture, Target, Bubble };
enum class Bubbles { No, Yes };

class Event {
public:
    explicit Event(EventType type, Bubbles bubbles = Bubbles::No) : m_type(type), m_bubbles(bubbles) {}
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventType type() const { return m_type; }
    bool bubbles() const { return m_bubbles == Bubbles::Yes; }
    EventPhase phase() const { return m_phase; }
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }

    // The current target's remaining listeners still run; no later target is reached.
    void stopPropagation() { m_propagationStopped = true; }
    // Not even the current target's remaining listeners run.
    void stopImmediatePropagation() {
        m_propagationStopped = true;
        m_immediateStopped = true;
    }
    // Asks the dispatcher of a platform event to skip its default action.
    void preventDefault() { m_defaultPrevented = true; }
    bool defaultPrevented() const { return m_defaultPrevented; }
    bool propagationStopped() const { return m_propagationStopped; }
    bool immediatePropagationStopped() const { return m_immediateStopped; }

private:
    friend class EventDispatcher;
    EventType m_type;
    Bubbles m_bubbles;
    EventPhase m_phase = EventPhase::None;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    bool m_propagationStopped = false;
    bool m_immediateStopped = false;
    bool m_defaultPrevented = false;
};

// A finger event, with the pointer's position in stage coordinates.
class PointerEvent : public Event {
public:
    PointerEvent(EventType type, double stageX, double stageY)
        : Event(type, Bubbles::Yes), m_stageX(stageX), m_stageY(stageY) {}
    double stageX() const { return m_stageX; }
    double stageY() const { return m_stageY; }

private:
    double m_stageX;
    double m_stageY;
};

} // namespace brisalm
