#include "runtime/display/DisplayObject.h"

#include "runtime/display/Container.h"
#include "runtime/stage/Stage.h"

#include <algorithm>
#include <cmath>

namespace brisalm {

namespace {
std::uint64_t nextSerial = 1;
}

DisplayObject::DisplayObject(NodeKind kind) : m_kind(kind), m_serial(nextSerial++) {}

DisplayObject::~DisplayObject() {
    if (m_mask) {
        m_mask->forgetMaskUser(*this);
    }
}

void DisplayObject::setVisible(bool v) {
    if (v != m_visible) {
        m_visible = v;
        noteChange(Change::Visibility);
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
        m_mask->forgetMaskUser(*this);
    }
    m_mask = std::move(mask);
    if (m_mask) {
        m_mask->addMaskUser(*this);
    }
    noteDrawnChange();
}

void DisplayObject::addMaskUser(DisplayObject& user) {
    m_maskUsers.push_back(&user);
    if (m_maskUsers.size() == 1) {
        maskStatusChanged(1);
    }
}

void DisplayObject::forgetMaskUser(const DisplayObject& user) {
    m_maskUsers.erase(std::find(m_maskUsers.begin(), m_maskUsers.end(), &user));
    if (m_maskUsers.empty()) {
        maskStatusChanged(-1);
    }
}

// An object that becomes a mask is no longer drawn in its parent or its buttons, and one that
// stops being one is drawn there again.
void DisplayObject::maskStatusChanged(int delta) {
    adjustMasksBelow(delta);
    if (m_parentNode) {
        m_parentNode->noteDrawnChange();
    }
    for (DisplayObject* button : m_buttons) {
        button->noteDrawnChange();
    }
}

void DisplayObject::adjustMasksBelow(int delta) {
    if (delta == 0) {
        return;
    }
    for (DisplayObject* node = this; node; node = node->m_parentNode) {
        node->m_masksBelow += delta;
        for (DisplayObject* button : node->m_buttons) {
            button->adjustMasksBelow(delta);
        }
    }
}

void DisplayObject::forEachDrawer(const std::function<void(const DisplayObject&)>& f) const {
    if (m_parentNode && !isMask()) {
        f(*m_parentNode);
    }
    for (const DisplayObject* drawer : m_maskUsers) {
        f(*drawer);
    }
    for (const DisplayObject* drawer : m_buttons) {
        f(*drawer);
    }
}

void DisplayObject::noteDrawnChange() {
    noteChange(Change::Content);
}

// A change that may move a mask in this subtree is counted as seen: the objects it masks may lie
// anywhere.
void DisplayObject::noteChange(Change change) {
    bool seen = markChanged(nextChangeStamp(), change);
    if (seen || m_masksBelow > 0) {
        noteDisplayChange();
    }
}

// Marks this object and what draws it with `stamp`; returns whether the change can be seen, as far
// as this climb tells. A climb that meets an object marked since the latest pass stops there: that
// object, and all that draws it, carry a mark the pass has not yet read, and the change that left
// it moved the display revision if it could be seen.
bool DisplayObject::markChanged(unsigned long stamp, Change change) {
    unsigned long pass = lastDamagePass();
    bool seen = false;
    for (DisplayObject* node = this; node; node = node->m_parentNode) {
        bool ownVisibility = node == this && change == Change::Visibility;
        // A mask's coverage is drawn whether or not it, or an ancestor, is visible.
        if (!node->m_visible && !ownVisibility && !node->isMask()) {
            return seen;
        }
        if (node->m_changedAt > pass) {
            return seen;
        }
        node->m_changedAt = stamp;
        for (DisplayObject* user : node->m_maskUsers) {
            seen = user->markChanged(stamp, Change::Content) || seen;
        }
        for (DisplayObject* button : node->m_buttons) {
            seen = button->markChanged(stamp, Change::Content) || seen;
        }
        if (node->isMask()) {
            return seen; // drawn by the objects it masks, not by its parent
        }
        if (!node->m_parentNode) {
            return seen || node->isStageRoot(); // only what is on the stage is shown
        }
    }
    return seen;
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
    if (unscaled > 0) {
        setDrawn(m_scaleX, v / unscaled);
    }
}

void DisplayObject::setHeight(double v) {
    double unscaled = contentBounds(Matrix::compose(0, 0, m_scaleX, 1, m_rotation)).height;
    if (unscaled > 0) {
        setDrawn(m_scaleY, v / unscaled);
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
