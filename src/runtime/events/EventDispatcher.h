// EventDispatcher: typed events with listener identity, priority, capture and propagation.
//
// A member-function listener is identified by its owner object and member function: registering
// the same pair again for the same event type and phase changes nothing, and `unlisten` with the
// same pair removes it. Listeners run by priority (higher first), then in registration order.
//
// Ownership: by default the dispatcher holds a listener's owner weakly, so registering a listener
// never keeps its owner alive and never makes a reference cycle; a listener whose owner has died
// is skipped and forgotten. `Hold::Strong` keeps the owner alive for as long as the registration
// lasts (for work that must run on after everything else has let go of the owner); a strong
// registration of an owner on an object that the owner itself holds is a reference cycle, so only
// use it for registrations that are removed again.
//
// Dispatch takes the propagation path and each target's listener list at its start and holds the
// targets alive until it ends: a listener added during a dispatch first runs at the next one; a
// listener removed during a dispatch before its turn is skipped. Registering, unregistering and
// dispatching from inside a listener are all safe.
#pragma once

#include "runtime/events/Event.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace brisalm {

enum class Phase { Bubble, Capture }; // Bubble: target and bubbling phases; Capture: capturing phase
enum class Hold { Weak, Strong };

struct ListenOptions {
    Phase phase = Phase::Bubble;
    int priority = 0;
    Hold hold = Hold::Weak;
};

using ListenerId = std::uint64_t;

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers `owner->fn` for `type`. `E` is Event or one of its subclasses; the listener is only
    // called with events of that class.
    template <class Owner, class E>
    void listen(EventType type, const std::shared_ptr<Owner>& owner, void (Owner::*fn)(E&),
                ListenOptions options = {}) {
        static_assert(std::is_base_of_v<Event, E>);
        Identity id = identityOf(owner.get(), fn);
        std::weak_ptr<Owner> weak = owner;
        std::shared_ptr<void> strong = options.hold == Hold::Strong ? std::shared_ptr<void>(owner) : nullptr;
        addListener(type, options, id, [weak, fn, strong](Event& event) {
            auto self = weak.lock();
            if (!self) {
                return false;
            }
            if (auto* typed = dynamic_cast<E*>(&event)) {
                ((*self).*fn)(*typed);
            }
            return true;
        });
    }

    template <class Owner, class E>
    void unlisten(EventType type, const Owner* owner, void (Owner::*fn)(E&), Phase phase = Phase::Bubble) {
        removeListener(type, phase, identityOf(owner, fn));
    }

    template <class Owner, class E>
    bool hasListener(EventType type, const Owner* owner, void (Owner::*fn)(E&),
                     Phase phase = Phase::Bubble) const {
        return findListener(type, phase, identityOf(owner, fn)) != nullptr;
    }

    // Registers a function; its identity is the id returned, for `unlisten(ListenerId)`.
    ListenerId listen(EventType type, std::function<void(Event&)> fn, ListenOptions options = {});
    void unlisten(ListenerId id);

    // Removes every listener for `type`, in both phases.
    void unlistenAll(EventType type);

    // Whether any listener for `type` is registered on this object, in either phase.
    bool hasListeners(EventType type) const;

    // Dispatches `event` with this object as its target: capture listeners from the outermost
    // ancestor inwards, then the target's own listeners, then, for bubbling events, the ancestors'
    // listeners outwards. Returns false when a listener prevented the default.
    bool dispatch(Event& event);

protected:
    // The next object outwards on the propagation path; none by default.
    virtual std::shared_ptr<EventDispatcher> propagationParent() const { return nullptr; }

private:
    struct Identity {
        const void* owner = nullptr;
        const std::type_info* fnType = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> fnBytes{};
        ListenerId functionId = 0;
        bool operator==(const Identity& other) const;
    };
    struct Listener {
        EventType type;
        Phase phase;
        int priority;
        Identity identity;
        std::function<bool(Event&)> call; // false once its owner has died
        bool removed = false;
    };
    using ListenerList = std::vector<std::shared_ptr<Listener>>;

    template <class Owner, class Fn> static Identity identityOf(const Owner* owner, Fn fn) {
        static_assert(sizeof(Fn) <= sizeof(Identity::fnBytes));
        Identity id;
        id.owner = owner;
        id.fnType = &typeid(Fn);
        std::memcpy(id.fnBytes.data(), &fn, sizeof(Fn));
        return id;
    }

    void addListener(EventType type, ListenOptions options, Identity identity,
                     std::function<bool(Event&)> call);
    void removeListener(EventType type, Phase phase, const Identity& identity);
    void eraseFirst(const std::function<bool(const Listener&)>& matches);
    const Listener* findListener(EventType type, Phase phase, const Identity& identity) const;
    ListenerList snapshot(EventType type, Phase phase) const;
    void invoke(const ListenerList& listeners, Event& event);

    ListenerList m_listeners; // sorted by priority, highest first, then by registration
    static ListenerId s_nextFunctionId;
};

} // namespace brisalm
