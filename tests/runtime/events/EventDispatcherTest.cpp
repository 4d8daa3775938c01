/*
 * Sends events along a chain of linked nodes and checks which listeners run and in what order. The
 * listeners write names into a shared log, so one comparison covers order, count and omissions. A
 * dispatch goes down from the root in the capture phase, reaches the target and then bubbles back
 * up if the event allows it. Listeners are either a member function with an owner, known by that
 * pair, or a plain function, known by the id that listen returns.
 */
#include "runtime/events/EventDispatcher.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brisalm {
namespace {

// A node with a parent link, so that dispatches have a propagation path.
class Node : public EventDispatcher {
public:
    // A strong link from child to parent only. Parents hold no link back, so there is no cycle to
    // keep nodes alive.
    std::shared_ptr<Node> parentNode;
    // Must be set before any of the handlers below runs, since they write through it unchecked.
    std::vector<std::string>* log = nullptr;
    std::string name;

    // Logs the name of the owner of the listener, which need not be the node the event is passing
    // through.
    void onEvent(Event&) { log->push_back(name); }
    void onOther(Event&) { log->push_back(name + ".other"); }
    void onStop(Event& e) {
        log->push_back(name + ".stop");
        e.stopPropagation();
    }
    void onStopNow(Event& e) {
        log->push_back(name + ".stopNow");
        e.stopImmediatePropagation();
    }

protected:
    // Gives the dispatcher the next step of the path; the null of a node without a parent ends it.
    std::shared_ptr<EventDispatcher> propagationParent() const override { return parentNode; }
};

struct Chain {
    // Declared before the nodes, because make() stores its address in each of them while they are
    // being initialised.
    std::vector<std::string> log;
    std::shared_ptr<Node> root = make("root");
    std::shared_ptr<Node> middle = make("middle");
    std::shared_ptr<Node> leaf = make("leaf");
    Chain() {
        middle->parentNode = root;
        leaf->parentNode = middle;
    }
    // Also makes loose nodes without a parent, which serve as further listener owners outside the
    // path.
    std::shared_ptr<Node> make(const std::string& name) {
        auto n = std::make_shared<Node>();
        n->log = &log;
        n->name = name;
        return n;
    }
    // Uses a new event each time, so a stop requested in one dispatch cannot carry over into the
    // next.
    void fire(Bubbles bubbles = Bubbles::Yes) {
        Event e(EventType::Tap, bubbles);
        leaf->dispatch(e);
    }
};

TEST(EventDispatcher, SameOwnerAndMemberIsOneRegistration) {
    Chain c;
    c.leaf->listen(EventType::Tap, c.leaf, &Node::onEvent);
    c.leaf->listen(EventType::Tap, c.leaf, &Node::onEvent);
    // A different priority does not make a second registration, so "leaf" is logged once for three
    // calls.
    c.leaf->listen(EventType::Tap, c.leaf, &Node::onEvent, {.priority = 5});
    c.leaf->listen(EventType::Tap, c.leaf, &Node::onOther);
    c.fire();
    EXPECT_EQ(c.log, (std::vector<std::string>{"leaf", "leaf.other"}));

    c.log.clear();
    // Removal matches the owner by address and the member function, and leaves the owner's other
    // listener in place.
    c.leaf->unlisten(EventType::Tap, c.leaf.get(), &Node::onEvent);
    c.fire();
    EXPECT_EQ(c.log, (std::vector<std::string>{"leaf.other"}));
}

TEST(EventDispatcher, OtherOwnerOrPhaseIsAnotherRegistration) {
    Chain c;
    c.leaf->listen(EventType::Tap, c.leaf, &Node::onEvent);
    c.leaf->listen(EventType::Tap, c.middle, &Node::onEvent);
    c.root->listen(EventType::Tap, c.root, &Node::onEvent, {.phase = Phase::Capture});
    c.root->listen(EventType::Tap, c.root, &Node::onEvent);
    c.fire();
    // The first "root" is its capture listener and the last its bubble listener. "middle" comes
    // from the listener that it owns on the leaf, after the leaf's own, as middle itself has none.
    EXPECT_EQ(c.log, (std::vector<std::string>{"root", "leaf", "middle", "root"}));
}

TEST(EventDispatcher, HigherPriorityFirstThenRegistrationOrder) {
    Chain c;
    auto a = c.make("a"), b = c.make("b"), d = c.make("d");
    c.leaf->listen(EventType::Tap, a, &Node::onEvent);
    c.leaf->listen(EventType::Tap, b, &Node::onEvent, {.priority = 10});
    c.leaf->listen(EventType::Tap, d, &Node::onEvent);
    c.fire();
    // Priority 10 puts b ahead although it was added second; a and d share the default and keep
    // the order in which they were added.
    EXPECT_EQ(c.log, (std::vector<std::string>{"b", "a", "d"}));
}

TEST(EventDispatcher, CaptureThenTargetThenBubble) {
    Chain c;
    c.root->listen(EventType::Tap, c.root, &Node::onOther, {.phase = Phase::Capture});
    c.middle->listen(EventType::Tap, c.middle, &Node::onOther, {.phase = Phase::Capture});
    c.leaf->listen(EventType::Tap, c.leaf, &Node::onEvent);
    c.middle->listen(EventType::Tap, c.middle, &Node::onEvent);
    c.root->listen(EventType::Tap, c.root, &Node::onEvent);
    c.fire();
    EXPECT_EQ(c.log, (std::vector<std::string>{"root.other", "middle.other", "leaf", "middle", "root"}));

    c.log.clear();
    c.fire(Bubbles::No);
    // An event that does not bubble still passes through the capture phase on its way to the
    // target; only the way back up is left out.
    EXPECT_EQ(c.log, (std::vector<std::string>{"root.other", "middle.other", "leaf"}));
}

TEST(EventDispatcher, StopPropagationLetsTheCurrentTargetFinish) {
    Chain c;
    auto other = c.make("other");
    c.middle->listen(EventType::Tap, c.middle, &Node::onStop);
    c.middle->listen(EventType::Tap, other, &Node::onEvent);
    c.root->listen(EventType::Tap, c.root, &Node::onEvent);
    c.fire();
    // "other" listens on the same node and still runs, while the root further up is not reached.
    EXPECT_EQ(c.log, (std::vector<std::string>{"middle.stop", "other"}));
}

TEST(EventDispatcher, StopImmediatePropagationEndsAtOnce) {
    Chain c;
    auto other = c.make("other");
    c.middle->listen(EventType::Tap, c.middle, &Node::onStopNow);
    c.middle->listen(EventType::Tap, other, &Node::onEvent);
    c.root->listen(EventType::Tap, c.root, &Node::onEvent);
    c.fire();
    // The set-up is the same as for stopPropagation, but here the second listener on the same node
    // is skipped as well.
    EXPECT_EQ(c.log, (std::vector<std::string>{"middle.stopNow"}));
}

TEST(EventDispatcher, ListenerListIsTakenAtDispatchStart) {
    Chain c;
    auto late = c.make("late"), victim = c.make("victim");
    // Additions wait for the next dispatch, on later targets too, but a removal counts at once:
    // the victim was registered at the start and is still not called.
    c.leaf->listen(EventType::Tap, [&](Event&) {
        c.log.push_back("first");
        c.leaf->listen(EventType::Tap, late, &Node::onEvent);
        c.leaf->unlisten(EventType::Tap, victim.get(), &Node::onEvent);
        c.root->listen(EventType::Tap, late, &Node::onEvent); // a later target, also not in this dispatch
    });
    c.leaf->listen(EventType::Tap, victim, &Node::onEvent);
    c.fire();
    EXPECT_EQ(c.log, (std::vector<std::string>{"first"}));

    c.log.clear();
    c.fire();
    // "late" appears twice because it listens on both the leaf and the root. The first listener
    // registers it again in this dispatch, which adds nothing, since owner and member are the
    // same.
    EXPECT_EQ(c.log, (std::vector<std::string>{"first", "late", "late"}));
}

TEST(EventDispatcher, WeakByDefaultStrongKeepsTheOwner) {
    Chain c;
    std::weak_ptr<Node> weakOwner, strongOwner;
    {
        // The local pointers end with this block, after which only a registration can keep either
        // node alive.
        auto w = c.make("weak"), s = c.make("strong");
        weakOwner = w;
        strongOwner = s;
        c.leaf->listen(EventType::Tap, w, &Node::onEvent);
        c.leaf->listen(EventType::Tap, s, &Node::onEvent, {.hold = Hold::Strong});
    }
    EXPECT_TRUE(weakOwner.expired());
    EXPECT_FALSE(strongOwner.expired());
    c.fire();
    EXPECT_EQ(c.log, (std::vector<std::string>{"strong"}));

    // The temporary from lock() lasts to the end of this statement, so after it the registration's
    // hold is gone and the owner must be destroyed.
    c.leaf->unlisten(EventType::Tap, strongOwner.lock().get(), &Node::onEvent);
    EXPECT_TRUE(strongOwner.expired());
}

TEST(EventDispatcher, TargetDroppedInsideItsOwnListenerStaysAliveToTheEnd) {
    // No Chain here, because it would hold its own strong pointer to the target.
    std::vector<std::string> log;
    auto parent = std::make_shared<Node>();
    parent->log = &log;
    parent->name = "parent";
    auto child = std::make_shared<Node>();
    child->parentNode = parent;
    std::weak_ptr<Node> weakChild = child;
    // Captures child by reference. A copied pointer stored in the child's own listener would form
    // a cycle, and the child would never be freed.
    child->listen(EventType::Tap, [&](Event& e) {
        child.reset(); // the last outside reference
        EXPECT_FALSE(weakChild.expired());
        EXPECT_EQ(e.target(), weakChild.lock().get());
    });
    parent->listen(EventType::Tap, parent, &Node::onEvent);
    Event e(EventType::Tap, Bubbles::Yes);
    weakChild.lock()->dispatch(e);
    EXPECT_TRUE(weakChild.expired());
    // The event still bubbles to the parent although the target was let go halfway, and by the
    // line above the finished dispatch holds no reference to it.
    EXPECT_EQ(log, (std::vector<std::string>{"parent"}));
}

TEST(EventDispatcher, PreventDefaultIsReported) {
    Chain c;
    Event plain(EventType::KeyDown);
    // The result tells whether the default action may go ahead: true unless a listener called
    // preventDefault.
    EXPECT_TRUE(c.leaf->dispatch(plain));
    c.leaf->listen(EventType::KeyDown, [](Event& e) { e.preventDefault(); });
    Event prevented(EventType::KeyDown);
    EXPECT_FALSE(c.leaf->dispatch(prevented));
}

TEST(EventDispatcher, FunctionListenersAreRemovedById) {
    Chain c;
    int calls = 0;
    ListenerId id = c.leaf->listen(EventType::Tap, [&](Event&) { ++calls; });
    // Runs after the counting listener in the first dispatch, so that one is called once. In the
    // second dispatch it passes the same id again, which must do no harm although nothing is
    // registered under it.
    c.leaf->listen(EventType::Tap, [&](Event&) { c.leaf->unlisten(id); });
    c.fire();
    c.fire();
    EXPECT_EQ(calls, 1);
    // The removing listener itself is still registered, so the type still has listeners.
    EXPECT_TRUE(c.leaf->hasListeners(EventType::Tap));
    EXPECT_FALSE(c.leaf->hasListeners(EventType::Press));
}

} // namespace
} // namespace brisalm
