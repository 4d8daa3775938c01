/*
 * Keeps one listener list per object, sorted by priority, and runs events through it. Registration
 * wraps every callback in a function that returns false once its owner has died. Dispatch first
 * collects the ancestors, then copies the matching listeners of each object into steps, and only
 * then calls any of them. Because the copies share the Listener objects with the live list, the
 * removed flag set by an erase reaches a dispatch already under way.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>

namespace brisalm {

ListenerId EventDispatcher::s_nextFunctionId = 1;

bool EventDispatcher::Identity::operator==(const Identity& other) const {
    // Function listeners have ids from 1 up, and 0 marks a member-function listener, so the two
    // kinds never match each other. Comparing fnType first matters because the bytes of member
    // pointers of different types could coincide.
    if (functionId != 0 || other.functionId != 0) {
        return functionId == other.functionId;
    }
    return owner == other.owner && *fnType == *other.fnType && fnBytes == other.fnBytes;
}

ListenerId EventDispatcher::listen(EventType type, std::function<void(Event&)> fn, ListenOptions options) {
    Identity id;
    id.functionId = s_nextFunctionId++;
    addListener(type, options, id, [fn = std::move(fn)](Event& event) {
        fn(event);
        // A plain function has no tracked owner, so it never asks to be forgotten; it stays until
        // it is unlistened.
        return true;
    });
    return id.functionId;
}

void EventDispatcher::unlisten(ListenerId id) {
    eraseFirst([id](const Listener& l) { return l.identity.functionId == id; });
}

// Marked as removed too, so that a dispatch under way that holds it skips it.
void EventDispatcher::eraseFirst(const std::function<bool(const Listener&)>& matches) {
    auto it =
        std::find_if(m_listeners.begin(), m_listeners.end(), [&](const auto& l) { return matches(*l); });
    if (it != m_listeners.end()) {
        (*it)->removed = true;
        m_listeners.erase(it);
    }
}

void EventDispatcher::addListener(EventType type, ListenOptions options, Identity identity,
                                  std::function<bool(Event&)> call) {
    // The earlier registration stays as it was: repeating it with another priority or hold has no
    // effect until it is removed.
    if (findListener(type, options.phase, identity)) {
        return;
    }
    auto listener = std::make_shared<Listener>(
        Listener{type, options.phase, options.priority, identity, std::move(call)});
    // Inserts before the first strictly lower priority, which keeps equal ones in registration
    // order. With 5, 0, 0 in the list, a new 3 goes second and a new 0 goes last.
    auto before = std::find_if(m_listeners.begin(), m_listeners.end(),
                               [&](const auto& l) { return l->priority < options.priority; });
    m_listeners.insert(before, std::move(listener));
}

void EventDispatcher::removeListener(EventType type, Phase phase, const Identity& identity) {
    eraseFirst(
        [&](const Listener& l) { return l.type == type && l.phase == phase && l.identity == identity; });
}

const EventDispatcher::Listener* EventDispatcher::findListener(EventType type, Phase phase,
                                                               const Identity& identity) const {
    for (const auto& l : m_listeners) {
        if (l->type == type && l->phase == phase && l->identity == identity) {
            return l.get();
        }
    }
    return nullptr;
}

void EventDispatcher::unlistenAll(EventType type) {
    while (hasListeners(type)) {
        eraseFirst([type](const Listener& l) { return l.type == type; });
    }
}

bool EventDispatcher::hasListeners(EventType type) const {
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [type](const auto& l) { return l->type == type; });
}

EventDispatcher::ListenerList EventDispatcher::snapshot(EventType type, Phase phase) const {
    ListenerList list;
    for (const auto& l : m_listeners) {
        if (l->type == type && l->phase == phase) {
            list.push_back(l);
        }
    }
    return list;
}

void EventDispatcher::invoke(const ListenerList& listeners, Event& event) {
    for (const auto& listener : listeners) {
        if (event.immediatePropagationStopped()) {
            return;
        }
        if (listener->removed) {
            continue;
        }
        // The owner has died, so the registration is dropped. This may change m_listeners safely
        // because the loop walks the snapshot.
        if (!listener->call(event)) {
            removeListener(listener->type, listener->phase, listener->identity);
        }
    }
}

bool EventDispatcher::dispatch(Event& event) {
    // Everything on the path stays alive until the dispatch ends, even when a listener drops it.
    std::shared_ptr<EventDispatcher> self = weak_from_this().lock();
    std::vector<std::shared_ptr<EventDispatcher>> ancestors; // innermost first
    for (auto p = propagationParent(); p; p = p->propagationParent()) {
        ancestors.push_back(p);
    }

    struct Step {
        EventDispatcher* at;
        EventPhase phase;
        ListenerList listeners;
    };
    std::vector<Step> steps;
    // Ancestors were gathered innermost first, so capture walks them backwards. For a target
    // inside A inside B, a bubbling event visits B, A, target, A, B. The target's own capture
    // listeners are not among the steps.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        steps.push_back({it->get(), EventPhase::Capture, (*it)->snapshot(event.type(), Phase::Capture)});
    }
    steps.push_back({this, EventPhase::Target, snapshot(event.type(), Phase::Bubble)});
    if (event.bubbles()) {
        for (const auto& a : ancestors) {
            steps.push_back({a.get(), EventPhase::Bubble, a->snapshot(event.type(), Phase::Bubble)});
        }
    }

    event.m_target = this;
    for (auto& step : steps) {
        if (step.listeners.empty()) {
            continue;
        }
        event.m_phase = step.phase;
        event.m_currentTarget = step.at;
        step.at->invoke(step.listeners, event);
        // Tested only after the whole step, so the current target's other listeners still run
        // unless invoke saw an immediate stop.
        if (event.propagationStopped()) {
            break;
        }
    }
    event.m_phase = EventPhase::None;
    event.m_currentTarget = nullptr;
    return !event.defaultPrevented();
}

} // namespace brisalm
