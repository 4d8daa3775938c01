#include "runtime/render/DamageTracker.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Button.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace brisalm::render {

namespace {

// Device pixels added around every box: antialiasing reaches past exact edges.
constexpr double kMargin = 2;

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    // splitmix64's finaliser over the running hash and the value
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 31;
    return h;
}

std::uint64_t mix(std::uint64_t h, double v) {
    return mix(h, std::bit_cast<std::uint64_t>(v));
}

std::uint64_t mix(std::uint64_t h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
        h = mix(h, v);
    }
    return h;
}

std::uint64_t nodeId(const DisplayObject& object, std::uint64_t pass) {
    return pass == 0 ? object.serial() : mix(pass, object.serial());
}

// An empty box stays empty, as margins would turn it into a small box that damages pixels. A 5 by
// 5 box at (10, 10) becomes 9 by 9 at (8, 8).
Bounds widened(Bounds b) {
    if (b.empty()) {
        return b;
    }
    return Bounds::of(b.left - kMargin, b.top - kMargin, b.width + 2 * kMargin, b.height + 2 * kMargin);
}

Bounds everywhere() {
    return Bounds::of(-1e9, -1e9, 2e9, 2e9);
}

// A box that is no box: whatever it touches, it may touch everything.
Bounds usable(const Bounds& box) {
    bool finite = std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.width) &&
                  std::isfinite(box.height);
    return box.empty() || finite ? box : everywhere();
}

} // namespace

// The added 1 keeps the input apart from mix(pass, serial), the id nodeId gives the masked object
// itself inside a nonzero pass.
std::uint64_t DamageTracker::coveragePass(std::uint64_t pass, const DisplayObject& masked) {
    return mix(pass + 1, masked.serial());
}

Bounds DamageTracker::update(const DisplayObject& root) {
    ++m_walk;
    m_damage = Bounds{};
    // The records of a walk that drew an object twice tell of one of its places only: the walk
    // after it damages everything too, and takes nothing from it.
    bool afterDoubles = m_drewTwice;
    m_drewTwice = false;
    m_whole = afterDoubles || m_walk == 1;
    m_visits = 0;
    m_step = 0;
    m_firstChangedStep = std::numeric_limits<std::size_t>::max();
    m_since = m_passStamp;
    m_passStamp = beginDamagePass();
    forceMovedMasks();
    m_dropped.push_back(m_root);
    m_root = nodeId(root, 0);
    visit(root, m_toDevice * root.concatenatedMatrix(), PaintMode::Colour, 0, 0, 0);
    if (m_whole) {
        sweep();
    } else {
        for (std::size_t i = 0; i < m_dropped.size(); ++i) {
            drop(m_dropped[i]);
        }
    }
    findDoubles();
    m_dropped.clear();
    m_moved.clear();
    m_forced.clear();
    m_firstChangedStep = std::min(m_firstChangedStep, static_cast<std::size_t>(m_step));
    m_wholeFrame = m_drewTwice || afterDoubles;
    if (m_wholeFrame) {
        m_firstChangedStep = 0; // the steps of an object drawn twice are not its own
        return everywhere();
    }
    return m_damage;
}

const DamageTracker::Drawn* DamageTracker::find(const DisplayObject& object, std::uint64_t pass) const {
    auto it = m_records.find(nodeId(object, pass));
    return it == m_records.end() ? nullptr : &it->second;
}

// An object masked by a mask that has moved since the last walk is walked anew, and so is every
// object that draws it: no stamp marks them.
void DamageTracker::forceMovedMasks() {
    for (auto it = m_masked.begin(); it != m_masked.end();) {
        auto held = it->second.object.lock();
        const auto* object = static_cast<const DisplayObject*>(held.get());
        if (!object || !object->mask() || !m_records.contains(it->first)) {
            it = m_masked.erase(it);
            continue;
        }
        if (!(object->mask()->concatenatedMatrix() == it->second.maskMatrix)) {
            force(*object);
        }
        ++it;
    }
}

void DamageTracker::force(const DisplayObject& object) {
    if (m_forced.insert(object.serial()).second) {
        object.forEachDrawer([this](const DisplayObject& drawer) { force(drawer); });
    }
}

DamageTracker::Visit DamageTracker::visit(const DisplayObject& object, const Matrix& toDevice, PaintMode mode,
                                          std::uint64_t pass, std::uint64_t place, std::uint64_t parent) {
    return isShown(object) ? visitShown(object, toDevice, mode, pass, place, parent) : Visit{};
}

bool DamageTracker::unchanged(const Record& record, std::uint64_t key, const DisplayObject& object) const {
    return !m_whole && record.key == key && object.changedAt() <= m_since &&
           (m_forced.empty() || !m_forced.contains(object.serial()));
}

// `place` stands for the parent and the index in it: an object that moves to another place in the
// drawing order has a new key, as does every sibling whose index moved, so that whatever the
// object now covers, or no longer covers, is drawn again.
DamageTracker::Visit DamageTracker::visitShown(const DisplayObject& object, const Matrix& toDevice,
                                               PaintMode mode, std::uint64_t pass, std::uint64_t place,
                                               std::uint64_t parent) {
    ++m_visits;
    if (!isDrawable(toDevice)) {
        return {};
    }
    double alpha = drawnAlpha(object, mode);
    if (alpha <= 0) {
        return {};
    }
    const DisplayObject* mask = usableMask(object, m_masksInUse);
    bool inLayer = m_layerDepth > 0;
    // The serial too: another object drawn the same way in the same place draws other pixels.
    std::uint64_t key =
        mix(mix(mix(object.serial(), toDevice), mix(static_cast<std::uint64_t>(object.kind()), alpha)),
            mix(mix(static_cast<std::uint64_t>(mode), mask ? mask->serial() : 0),
                mix(place, std::uint64_t{inLayer})));
    bool layered = mask || (alpha < 1 && hasParts(object));
    bool step = !inLayer && mode == PaintMode::Colour && (layered || !hasParts(object));
    std::uint64_t id = nodeId(object, pass);
    auto [it, added] = m_records.try_emplace(id);
    Record& record = it->second;
    if (!added && record.walk == m_walk) {
        m_drewTwice = true; // drawn twice in one frame (a shared button state): no record can tell
    } else if (!added && record.parent != parent) {
        m_moved.emplace_back(id, record.parent);
    }
    long first = m_step;
    if (!added && unchanged(record, key, object)) {
        record.walk = m_walk;
        record.parent = parent;
        m_step += record.steps;
        return {record.box, record.bounds, record.hash, true};
    }
    Record before = std::move(record);
    record = Record{};
    record.walk = m_walk;
    record.parent = parent;
    m_layerDepth += layered ? 1 : 0;
    Node node{id, record, before.parts, !inLayer && mode == PaintMode::Colour && !step};
    std::uint64_t coverageHash = 0;
    if (mask) {
        coverage(object, *mask, pass, node, coverageHash);
    }
    Visit content = visitContent(object, toDevice, mode, pass, key, node);
    if (!hasParts(object)) {
        if (!added && before.key == key) {
            content.box = before.box;
            content.bounds = before.bounds;
        } else {
            content.bounds = object.contentBounds(toDevice);
            content.box = widened(content.bounds);
        }
    }
    m_layerDepth -= layered ? 1 : 0;
    Visit out{usable(content.box), content.bounds, mix(mix(key, coverageHash), content.hash), true};
    if (step) {
        m_step = first + 1;
    }
    if (!inLayer && mode == PaintMode::Colour) {
        bool stepChanged = step ? added || !before.step || before.hash != out.hash
                                : !added && (before.step || before.steps != m_step - first);
        if (stepChanged) {
            noteStepChange(first);
        }
    }
    if (added) {
        m_damage.include(out.box);
    } else if (before.key != key) {
        m_damage.include(before.box);
        m_damage.include(out.box);
    }
    record.key = key;
    record.hash = out.hash;
    record.box = out.box;
    record.bounds = out.bounds;
    record.steps = m_step - first;
    record.step = step;
    m_dropped.insert(m_dropped.end(), before.parts.begin(), before.parts.end());
    return out;
}

// The mask's coverage is a part of the masked object; where the mask sits is kept, so that the
// next walk can tell when it moved.
void DamageTracker::coverage(const DisplayObject& object, const DisplayObject& mask, std::uint64_t pass,
                             Node& node, std::uint64_t& hash) {
    Matrix maskMatrix = mask.concatenatedMatrix();
    std::uint64_t coveragePassOf = coveragePass(pass, object);
    m_masksInUse.push_back(&mask);
    Visit covered =
        visitShown(mask, m_toDevice * maskMatrix, PaintMode::Coverage, coveragePassOf, 0, node.id);
    m_masksInUse.pop_back();
    if (covered.drawn) {
        node.record.parts.push_back(nodeId(mask, coveragePassOf));
    }
    hash = covered.hash;
    m_masked[node.id] = {object.weak_from_this(), maskMatrix};
}

DamageTracker::Visit DamageTracker::visitContent(const DisplayObject& object, const Matrix& toDevice,
                                                 PaintMode mode, std::uint64_t pass, std::uint64_t& key,
                                                 Node& node) {
    Visit out;
    switch (object.kind()) {
    case NodeKind::Container:
    case NodeKind::Clip: {
        std::uint64_t index = 0;
        for (const auto& child : static_cast<const Container&>(object).children()) {
            visitPart(*child, toDevice * child->localMatrix(), mode, pass, mix(object.serial(), index++),
                      node, out);
        }
        break;
    }
    case NodeKind::Button:
        if (const auto& state = static_cast<const Button&>(object).currentState()) {
            visitPart(*state, toDevice * state->localMatrix(), mode, pass,
                      mix(object.serial(), std::uint64_t{0}), node, out);
        }
        break;
    case NodeKind::Shape:
        key = mix(key, static_cast<std::uint64_t>(static_cast<const Shape&>(object).graphics().revision()));
        break;
    case NodeKind::Bitmap:
        key = mix(key, reinterpret_cast<std::uintptr_t>(static_cast<const Bitmap&>(object).png().get()));
        break;
    case NodeKind::Text:
        key = mix(key, static_cast<std::uint64_t>(static_cast<const TextField&>(object).revision()));
        break;
    }
    if (node.stepsOutside && node.record.parts.size() < node.partsBefore.size()) {
        noteStepChange(m_step); // the last parts are drawn no more
    }
    return out;
}

// One child, or a button's state: its box, bounds and hash go into `out`. Where the parts differ
// from the last walk's, from the first that differs on, the steps may too.
void DamageTracker::visitPart(const DisplayObject& part, const Matrix& toDevice, PaintMode mode,
                              std::uint64_t pass, std::uint64_t place, Node& node, Visit& out) {
    long first = m_step;
    Visit seen = visit(part, toDevice, mode, pass, place, node.id);
    if (seen.drawn) {
        std::size_t index = node.record.parts.size();
        node.record.parts.push_back(nodeId(part, pass));
        bool same = index < node.partsBefore.size() && node.partsBefore[index] == node.record.parts.back();
        if (node.stepsOutside && !same) {
            noteStepChange(first);
        }
        out.box.include(seen.box);
        out.bounds.include(seen.bounds);
    }
    out.hash = mix(out.hash, seen.hash);
}

void DamageTracker::noteStepChange(long step) {
    m_firstChangedStep = std::min(m_firstChangedStep, static_cast<std::size_t>(step));
}

// A record drawn no more, and every record drawn in it that this walk did not draw elsewhere.
void DamageTracker::drop(std::uint64_t id) {
    auto it = m_records.find(id);
    if (it == m_records.end() || it->second.walk == m_walk) {
        return;
    }
    m_damage.include(it->second.box);
    std::vector<std::uint64_t> parts = std::move(it->second.parts);
    m_records.erase(it);
    for (std::uint64_t part : parts) {
        drop(part);
    }
}

// Must follow the whole walk, when an old walk number proves the object was not drawn. The
// predicate adds the old box to the damage just before the record goes.
void DamageTracker::sweep() {
    std::erase_if(m_records, [this](const auto& entry) {
        if (entry.second.walk == m_walk) {
            return false;
        }
        m_damage.include(entry.second.box);
        return true;
    });
}

// A record drawn in a new place while the record it was drawn in before still holds it: drawn
// twice, the other time in a part of the tree this walk took whole.
void DamageTracker::findDoubles() {
    for (const auto& [id, parent] : m_moved) {
        auto it = m_records.find(parent);
        if (it != m_records.end() &&
            std::find(it->second.parts.begin(), it->second.parts.end(), id) != it->second.parts.end()) {
            m_drewTwice = true;
        }
    }
}

} // namespace brisalm::render
