/*
 * Holds the placement, masking, bounds and hit logic that display objects share. Subclasses supply
 * contentBounds and containsLocal, and the code here feeds them matrices and points already
 * converted to the right space. The stage and the full matrix are found by walking raw parent
 * pointers upwards, so they reflect the tree as it is at the time of the call.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/display/Container.h"
#include "runtime/stage/Stage.h"

#include <cmath>

namespace brisalm {

namespace {
std::uint64_t nextSerial = 1;
}

DisplayObject::DisplayObject(NodeKind kind) : m_kind(kind), m_serial(nextSerial++) {}

DisplayObject::~DisplayObject() {
    if (m_mask) {
        --m_mask->m_maskUsers;
    }
}

void DisplayObject::setRotation(double degrees) {
    // Keep rotation in (-180, 180] as a stage author expects to read it back.
    double r = std::fmod(degrees, 360.0);
    // fmod leaves r strictly between -360 and 360, so one correction is enough: 270 becomes -90,
    // and -180 becomes 180.
    if (r > 180.0) {
        r -= 360.0;
    } else if (r <= -180.0) {
        r += 360.0;
    }
    setDrawn(m_rotation, r);
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (m_mask) {
        // Counted down before the assignment, which may release the last reference to the old
        // mask. Setting the same mask again leaves its count unchanged.
        --m_mask->m_maskUsers;
    }
    m_mask = std::move(mask);
    noteDisplayChange();
    if (m_mask) {
        ++m_mask->m_maskUsers;
    }
}

// Turns the raw pointer into an owning one. The result is null for an object without a parent, and
// also while the parent is being destroyed.
std::shared_ptr<Container> DisplayObject::parent() const {
    return m_parentNode ? std::static_pointer_cast<Container>(m_parentNode->weak_from_this().lock())
                        : nullptr;
}

Stage* DisplayObject::stageNode() const {
    const DisplayObject* top = this;
    while (top->m_parentNode) {
        top = top->m_parentNode;
    }
    return top->isStageRoot() ? static_cast<Stage*>(const_cast<DisplayObject*>(top)) : nullptr;
}

std::shared_ptr<Stage> DisplayObject::stage() const {
    Stage* stage = stageNode();
    return stage ? stage->self<Stage>() : nullptr;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = m_parentNode; p; p = p->m_parentNode) {
        // Parent matrices multiply from the left, so a point passes through this object's own
        // transform first and the root's last.
        m = p->localMatrix() * m;
    }
    return m;
}

// A null space measures in the coordinates outside the topmost ancestor. Otherwise the result goes
// up to there and back down through the inverse of the matrix of space.
Bounds DisplayObject::getBounds(const DisplayObject* space) const {
    if (space == this) {
        return contentBounds(Matrix{});
    }
    Matrix toSpace = concatenatedMatrix();
    if (space) {
        toSpace = space->concatenatedMatrix().inverted() * toSpace;
    }
    return contentBounds(toSpace);
}

double DisplayObject::width() const {
    return contentBounds(localMatrix()).width;
}

double DisplayObject::height() const {
    return contentBounds(localMatrix()).height;
}

void DisplayObject::setWidth(double v) {
    double unscaled = contentBounds(Matrix::compose(0, 0, 1, m_scaleY, m_rotation)).width;
    // Content without extent measures 0, and the scale is then kept instead of dividing by zero.
    if (unscaled > 0) {
        m_scaleX = v / unscaled;
    }
}

void DisplayObject::setHeight(double v) {
    double unscaled = contentBounds(Matrix::compose(0, 0, m_scaleX, 1, m_rotation)).height;
    if (unscaled > 0) {
        m_scaleY = v / unscaled;
    }
}

bool DisplayObject::passesMask(Point stagePoint) const {
    if (!m_mask) {
        return true;
    }
    // The mask converts the stage point through its own place in the tree, so it need not share a
    // parent with this object.
    return m_mask->containsLocal(m_mask->globalToLocal(stagePoint));
}

// The matrix must be this object's full one up to the stage; Container extends it on the way down,
// which saves a walk up for each object.
std::shared_ptr<DisplayObject> DisplayObject::hitObjectAt(Point p, const Matrix& concatenated) {
    if (!m_visible || isMask() || !passesMask(p)) {
        return nullptr;
    }
    return containsLocal(concatenated.inverted().apply(p)) ? self<DisplayObject>() : nullptr;
}

bool DisplayObject::hitTestPoint(Point stagePoint) {
    return hitObject(stagePoint) != nullptr;
}

std::shared_ptr<EventDispatcher> DisplayObject::propagationParent() const {
    return parent();
}

void DisplayObject::listenersChanged(EventType type) {
    if (type == EventType::Tick) {
        noteTreeChange(); // the stage's list of tick listeners
    }
}

} // namespace brisalm
