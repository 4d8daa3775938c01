/*
 * Keeps the child list and each child's raw parent pointer in step, along with the mask counts of
 * the containers above. Adding links the child first and then sends AddedToStage; removing sends
 * RemovedFromStage first and then unlinks, so handlers of both find the child in place. Bounds and
 * hit tests walk the same list.
 */
#include "runtime/display/Container.h"

#include <algorithm>

namespace brisalm {

std::shared_ptr<Container> Container::create() {
    return std::shared_ptr<Container>(new Container(NodeKind::Container));
}

Container::~Container() {
    // Others may still hold a child, whose raw parent pointer would otherwise dangle.
    for (const auto& child : m_children) {
        child->m_parentNode = nullptr;
    }
}

void Container::add(std::shared_ptr<DisplayObject> child) {
    addAt(child, m_children.size());
}

void Container::addAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
    if (!child || child.get() == this) {
        return;
    }
    if (auto old = child->parent()) {
        if (old.get() == this) {
            // A move within this container: no stage events.
            m_children.erase(m_children.begin() + indexOf(child.get()));
            // The index applies to the list without the child: in [a, b, c], moving a to 1 gives
            // [b, a, c], and add(a) gives [b, c, a].
            m_children.insert(m_children.begin() + std::min(index, m_children.size()), child);
            noteDrawnChange();
            noteTreeChange();
            return;
        }
        old->remove(child);
    }
    m_children.insert(m_children.begin() + std::min(index, m_children.size()), child);
    child->m_parentNode = this;
    // Starts at this container, as the child's own count already holds its masks. It precedes
    // noteDrawnChange, which treats a change as seen when masks lie below.
    adjustMasksBelow(child->m_masksBelow);
    noteDrawnChange();
    noteTreeChange();
    if (onStage()) {
        dispatchStageChange(*child, EventType::AddedToStage);
    }
}

// The child is taken by value: removeAll passes a list element, and a reference to it would not
// outlive the erase.
bool Container::remove(std::shared_ptr<DisplayObject> child) {
    long index = indexOf(child.get());
    if (index < 0) {
        return false;
    }
    if (onStage()) {
        dispatchStageChange(*child, EventType::RemovedFromStage);
    }
    // A RemovedFromStage handler may itself have moved the child.
    index = indexOf(child.get());
    if (index >= 0) {
        m_children.erase(m_children.begin() + index);
        child->m_parentNode = nullptr;
        noteDrawnChange(); // seen when the child holds masks, which it takes away
        adjustMasksBelow(-child->m_masksBelow);
        noteTreeChange();
    }
    return true;
}

void Container::removeAll() {
    // Reads the last element anew each round, since handlers may change the list.
    while (!m_children.empty()) {
        remove(m_children.back());
    }
}

std::shared_ptr<DisplayObject> Container::childAt(std::size_t index) const {
    return index < m_children.size() ? m_children[index] : nullptr;
}

long Container::indexOf(const DisplayObject* child) const {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

std::shared_ptr<DisplayObject> Container::childByName(const std::string& name) const {
    for (const auto& c : m_children) {
        if (c->name() == name) {
            return c;
        }
    }
    return nullptr;
}

Bounds Container::contentBounds(const Matrix& toSpace) const {
    Bounds out;
    for (const auto& c : m_children) {
        // Masks add no area of their own, but hidden children still count.
        if (!c->isMask()) {
            out.include(c->contentBounds(toSpace * c->localMatrix()));
        }
    }
    return out;
}

bool Container::containsLocal(Point local) const {
    // As drawn: hidden children cover nothing, also where the container serves as a mask.
    return std::any_of(m_children.begin(), m_children.end(), [&](const auto& c) {
        return c->visible() && c->containsLocal(c->localMatrix().inverted().apply(local));
    });
}

// Tries the front child first. The container never returns itself, so a point between its children
// hits nothing.
std::shared_ptr<DisplayObject> Container::hitObjectAt(Point p, const Matrix& concatenated) {
    if (!visible() || isMask() || !passesMask(p)) {
        return nullptr;
    }
    // A hit test dispatches nothing, so the list cannot change under it.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        if (auto hit = (*it)->hitObjectAt(p, concatenated * (*it)->localMatrix())) {
            return hit;
        }
    }
    return nullptr;
}

void dispatchStageChange(DisplayObject& root, EventType type) {
    Event event(type);
    root.dispatch(event);
    if (root.isContainer()) {
        // The copy keeps the walk valid, and the children alive, while handlers add or remove
        // some.
        auto children = static_cast<Container&>(root).children();
        for (const auto& c : children) {
            dispatchStageChange(*c, type);
        }
    }
}

} // namespace brisalm
