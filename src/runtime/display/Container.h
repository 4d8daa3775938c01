// Container: a display object with an ordered list of children, back to front.
//
// The container owns its children. Adding a child that has a parent elsewhere moves it. A child
// that joins or leaves a container on the stage gets AddedToStage / RemovedFromStage, as does
// every object below it. Children can be added and removed from inside any handler, also while
// the tree is being walked by a tick: walkers take a copy of the list.
#pragma once

#include "runtime/display/DisplayObject.h"

#include <vector>

namespace brisalm {

class Container : public DisplayObject {
public:
    static std::shared_ptr<Container> create();
    ~Container() override;

    void add(std::shared_ptr<DisplayObject> child);
    // Inserts at `index` (clamped to [0, numChildren]).
    void addAt(std::shared_ptr<DisplayObject> child, std::size_t index);
    // Removes `child` when it is one of this container's children; returns whether it was.
    bool remove(std::shared_ptr<DisplayObject> child);
    void removeAll();

    std::size_t numChildren() const { return m_children.size(); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }
    std::shared_ptr<DisplayObject> childAt(std::size_t index) const;
    // The index of `child`, or -1 when it is not a child of this container.
    long indexOf(const DisplayObject* child) const;
    // The first child (back to front) with this instance name, or null.
    std::shared_ptr<DisplayObject> childByName(const std::string& name) const;
    // childByName cast to T; null when absent or of another class.
    template <class T> std::shared_ptr<T> child(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(childByName(name));
    }

    Bounds contentBounds(const Matrix& toSpace) const override;
    bool containsLocal(Point local) const override;
    Interactive interactive() const override { return Interactive::Yes; }
    std::shared_ptr<DisplayObject> hitObjectAt(Point p, const Matrix& concatenated) override;

protected:
    explicit Container(NodeKind kind) : DisplayObject(kind) {}

private:
    std::vector<std::shared_ptr<DisplayObject>> m_children;
};

// Sends `type` (AddedToStage or RemovedFromStage) to `root` and every object below it.
void dispatchStageChange(DisplayObject& root, EventType type);

} // namespace brisalm
