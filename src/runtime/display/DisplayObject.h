// DisplayObject: a node of the retained display tree.
//
// Objects are made by their class's `create` factory and owned by `std::shared_ptr`: a container
// holds its children, a child holds only a plain link to its parent, which the parent clears when
// it lets the child go or comes to its end, so an object that has been taken out of the tree lives
// on exactly as long as something else still holds it. Every object has a name, a transform (x, y,
// scale, rotation in degrees), alpha, a visibility flag and an optional mask, whose filled area
// clips this object for drawing and for hit tests.
//
// Objects get AddedToStage when they or an ancestor join the stage, and RemovedFromStage just
// before they or an ancestor leave it.
//
// Every change to what an object draws marks it, and everything that draws it (its parent and
// theirs, the objects it masks, the buttons it is a state of), with a stamp (see
// DisplayRevision.h), so that a damage pass goes only where something changed. Marking stops at
// an ancestor marked since the latest pass, and at an invisible one: nothing below it is drawn,
// and when it is shown again it is new to every pass.
#pragma once

#include "runtime/display/DisplayRevision.h"
#include "runtime/display/Geometry.h"
#include "runtime/events/EventDispatcher.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brisalm {

class Container;
class Stage;

enum class Interactive { No, Yes };

// What an object is, fixed at construction, so that walkers of the tree branch on a tag instead
// of asking the type system at every node.
enum class NodeKind : std::uint8_t { Shape, Bitmap, Text, Button, Container, Clip };

class DisplayObject : public EventDispatcher {
public:
    ~DisplayObject() override;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    double x() const { return m_x; }
    double y() const { return m_y; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    double rotation() const { return m_rotation; }
    double alpha() const { return m_alpha; }
    bool visible() const { return m_visible; }
    void setX(double v) { setDrawn(m_x, v); }
    void setY(double v) { setDrawn(m_y, v); }
    void setScaleX(double v) { setDrawn(m_scaleX, v); }
    void setScaleY(double v) { setDrawn(m_scaleY, v); }
    void setRotation(double degrees);
    void setAlpha(double v) { setDrawn(m_alpha, v); }
    void setVisible(bool v);

    // The mask is held strongly; an object used as a mask is neither drawn nor hit itself.
    const std::shared_ptr<DisplayObject>& mask() const { return m_mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool isMask() const { return !m_maskUsers.empty(); }

    std::shared_ptr<Container> parent() const;
    // The parent without taking a reference, for walks that hold the tree still.
    Container* parentNode() const { return m_parentNode; }
    // The stage this object is on, or null when it is not on the stage.
    std::shared_ptr<Stage> stage() const;
    // The same without taking a reference.
    Stage* stageNode() const;
    bool onStage() const { return stageNode() != nullptr; }

    NodeKind kind() const { return m_kind; }
    // Container, Clip and every class built on them (Loader, Stage).
    bool isContainer() const { return m_kind == NodeKind::Container || m_kind == NodeKind::Clip; }
    // Unique for the life of the process, never reused, unlike an address.
    std::uint64_t serial() const { return m_serial; }

    // Marks a change to what this object draws: its own drawing, text or image, for the classes
    // that hold one. Setters of the drawn state here call it themselves.
    void noteDrawnChange();
    // The stamp of the latest change marked on this object: its own, or one below it.
    unsigned long changedAt() const { return m_changedAt; }
    // Calls `f` with each object that draws this one: its parent, unless it is a mask, the objects
    // it masks and the buttons it is a state of; for walks that climb the tree.
    void forEachDrawer(const std::function<void(const DisplayObject&)>& f) const;

    // This object's transform into its parent's coordinates.
    Matrix localMatrix() const { return Matrix::compose(m_x, m_y, m_scaleX, m_scaleY, m_rotation); }
    // Its transform into the coordinates of the outermost ancestor (the stage when on stage).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

    // Bounds of the content in the coordinates of `space` (null: those of the outermost ancestor,
    // which is the stage for an object on the stage).
    // Exact for rectangles and for the control hulls of curves; strokes add half their width.
    Bounds getBounds(const DisplayObject* space) const;
    // Bounds measured in the parent's coordinates, that is, with this object's own scale.
    double width() const;
    double height() const;
    // Scales the object so that its width (height) in the parent becomes `v`.
    void setWidth(double v);
    void setHeight(double v);

    // The content's bounds under `toSpace`; what getBounds is built on.
    virtual Bounds contentBounds(const Matrix& toSpace) const = 0;
    // Whether the content covers `local` (this object's coordinates), ignoring visibility and masks.
    virtual bool containsLocal(Point local) const = 0;
    // Whether the object can be the target of a pointer event; shapes and bitmaps cannot, so a
    // press on them goes to their nearest interactive ancestor.
    virtual Interactive interactive() const { return Interactive::No; }
    // The innermost visible object under the stage point `p`, honouring visibility and masks;
    // null when none.
    std::shared_ptr<DisplayObject> hitObject(Point p) { return hitObjectAt(p, concatenatedMatrix()); }
    // The same, given this object's concatenated matrix, so that a walk down the tree need not
    // climb back up at every object.
    virtual std::shared_ptr<DisplayObject> hitObjectAt(Point p, const Matrix& concatenated);
    // Whether the stage point lies on visible content of this object, honouring masks.
    bool hitTestPoint(Point stagePoint);

    // `shared_from_this()` as the object's own class.
    template <class T> std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }

protected:
    explicit DisplayObject(NodeKind kind);
    // Sets `field` to `value`, marking a change only when the value differs.
    template <class T> void setDrawn(T& field, const T& value) {
        if (!(field == value)) {
            field = value;
            noteDrawnChange();
        }
    }
    // True only for the Stage, the root of every tree that is shown.
    virtual bool isStageRoot() const { return false; }
    std::shared_ptr<EventDispatcher> propagationParent() const override;
    void listenersChanged(EventType type) override;
    bool passesMask(Point stagePoint) const;

private:
    friend class Container;
    friend class Button;
    enum class Change { Content, Visibility };

    void noteChange(Change change);
    bool markChanged(unsigned long stamp, Change change);
    void addMaskUser(DisplayObject& user);
    void forgetMaskUser(const DisplayObject& user);
    void maskStatusChanged(int delta);
    void adjustMasksBelow(int delta);

    std::string m_name;
    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_alpha = 1;
    bool m_visible = true;
    std::shared_ptr<DisplayObject> m_mask;
    // Not owning, like the parent link: each user takes itself out when it drops the mask or ends,
    // as each button does when it ends.
    std::vector<DisplayObject*> m_maskUsers;
    std::vector<DisplayObject*> m_buttons;
    // Masks in use in this subtree, itself and the button states it shows included: a change here
    // may move what they mask, wherever that is.
    int m_masksBelow = 0;
    unsigned long m_changedAt = 0;
    // Not owning: a container clears it in its children when it leaves them or comes to its end.
    Container* m_parentNode = nullptr;
    NodeKind m_kind;
    std::uint64_t m_serial;
};

} // namespace brisalm
