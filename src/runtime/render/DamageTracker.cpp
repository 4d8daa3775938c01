/*
 * Finds what a new frame changes by walking the display tree and comparing hashes with those of
 * the previous walk. Matrices, paint mode and pass go down the tree; boxes and hashes come back
 * up, and note files them in m_records on the way out. Damage gathers in m_damage during the walk
 * and then in sweep, which handles records the walk did not stamp. mayPaintIn and stepsOf answer
 * from the last update, so a changed tree needs a new update before they are asked.
 */
#include "runtime/render/DamageTracker.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Button.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <bit>
#include <cmath>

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

bool meets(const Bounds& a, const Bounds& b) {
    return !a.empty() && !b.empty() && a.left <= b.right() && b.left <= a.right() && a.top <= b.bottom() &&
           b.top <= a.bottom();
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
    m_everything = false;
    m_afterStepsBefore.swap(m_afterSteps);
    m_afterSteps.clear();
    visit(root, m_toDevice * root.concatenatedMatrix(), PaintMode::Colour, 0, 0);
    sweep();
    // The shorter list ends the comparison: hashes a, b now against a, b, c before give 2, one
    // past the last step of this walk, although step c is gone.
    auto [changed, before] = std::mismatch(m_afterSteps.begin(), m_afterSteps.end(),
                                           m_afterStepsBefore.begin(), m_afterStepsBefore.end());
    m_firstChangedStep = static_cast<std::size_t>(changed - m_afterSteps.begin());
    if (m_everything) {
        m_firstChangedStep = 0; // the steps of an object drawn twice are not its own
        return everywhere();
    }
    return m_damage;
}

bool DamageTracker::mayPaintIn(const DisplayObject& object, std::uint64_t pass, const Bounds& clip) const {
    auto it = m_records.find(nodeId(object, pass));
    // An object without a record counts as paintable, so one that the last walk did not note is
    // not skipped by mistake.
    return it == m_records.end() || meets(it->second.box, clip);
}

std::optional<DamageTracker::Steps> DamageTracker::stepsOf(const DisplayObject& object) const {
    auto it = m_records.find(nodeId(object, 0));
    return it == m_records.end() ? std::nullopt : std::optional(it->second.steps);
}

DamageTracker::Visit DamageTracker::visit(const DisplayObject& object, const Matrix& toDevice, PaintMode mode,
                                          std::uint64_t pass, std::uint64_t place) {
    return isShown(object) ? visitShown(object, toDevice, mode, pass, place) : Visit{};
}

// `place` stands for the parent and the index in it: an object that moves to another place in the
// drawing order has a new key, as does every sibling whose index moved, so that whatever the
// object now covers, or no longer covers, is drawn again.
DamageTracker::Visit DamageTracker::visitShown(const DisplayObject& object, const Matrix& toDevice,
                                               PaintMode mode, std::uint64_t pass, std::uint64_t place) {
    // Leaving before note keeps the old walk number on an earlier record, so sweep damages the box
    // the object no longer fills.
    if (!isDrawable(toDevice)) {
        return {};
    }
    double alpha = drawnAlpha(object, mode);
    if (alpha <= 0) {
        return {};
    }
    const DisplayObject* mask = usableMask(object, m_masksInUse);
    std::uint64_t key = mix(mix(mix(static_cast<std::uint64_t>(object.kind()), toDevice), alpha),
                            mix(mix(static_cast<std::uint64_t>(mode), mask ? mask->serial() : 0), place));
    bool layered = mask || (alpha < 1 && hasParts(object));
    // Tested before the depth goes up, so an outermost layer counts as a step itself while what it
    // contains does not.
    bool step = m_layerDepth == 0 && mode == PaintMode::Colour && (layered || !hasParts(object));
    // Starts as an empty range. After two earlier steps, an opaque container of three visible
    // leaves ends with first 2 and last 4, while a leaf inside a layer keeps first 2 and last 1.
    Steps steps{static_cast<long>(m_afterSteps.size()), static_cast<long>(m_afterSteps.size()) - 1};
    m_layerDepth += layered ? 1 : 0;
    std::uint64_t coverage = 0;
    if (mask) {
        m_masksInUse.push_back(mask);
        // Calls visitShown directly because isShown turns masks away. The mask's own records, kept
        // under the coverage pass, bring its damage, so just its hash is needed here.
        coverage = visitShown(*mask, m_toDevice * mask->concatenatedMatrix(), PaintMode::Coverage,
                              coveragePass(pass, object), 0)
                       .hash;
        m_masksInUse.pop_back();
    }
    std::uint64_t id = nodeId(object, pass);
    // Must run before leafBox and note, because it mixes a leaf's revision or image into key by
    // reference; with the unfinished key, leafBox could not tell whether the old box still holds.
    Visit content = visitContent(object, toDevice, mode, pass, key);
    if (!hasParts(object)) {
        content.box = leafBox(id, key, object, toDevice);
    }
    m_layerDepth -= layered ? 1 : 0;
    Visit out{content.box, mix(mix(key, coverage), content.hash)};
    if (step) {
        // Chains onto the hash before it, so a change in one step carries into the hashes of the
        // steps that follow.
        m_afterSteps.push_back(mix(m_afterSteps.empty() ? 0 : m_afterSteps.back(), out.hash));
    }
    steps.last = static_cast<long>(m_afterSteps.size()) - 1;
    note(id, key, out.box, steps);
    return out;
}

// A leaf whose key has not changed covers the box it covered: its drawing, text or image and its
// device matrix are what they were.
Bounds DamageTracker::leafBox(std::uint64_t id, std::uint64_t key, const DisplayObject& object,
                              const Matrix& toDevice) const {
    auto it = m_records.find(id);
    if (it != m_records.end() && it->second.key == key) {
        return it->second.box;
    }
    return widened(object.contentBounds(toDevice));
}

DamageTracker::Visit DamageTracker::visitContent(const DisplayObject& object, const Matrix& toDevice,
                                                 PaintMode mode, std::uint64_t pass, std::uint64_t& key) {
    Visit out;
    switch (object.kind()) {
    case NodeKind::Container:
    case NodeKind::Clip: {
        std::uint64_t index = 0;
        for (const auto& child : static_cast<const Container&>(object).children()) {
            // The index also counts children that are not shown, so hiding one leaves its
            // siblings' keys alone.
            Visit part =
                visit(*child, toDevice * child->localMatrix(), mode, pass, mix(object.serial(), index++));
            out.box.include(part.box);
            out.hash = mix(out.hash, part.hash);
        }
        break;
    }
    case NodeKind::Button:
        if (const auto& state = static_cast<const Button&>(object).currentState()) {
            out = visit(*state, toDevice * state->localMatrix(), mode, pass,
                        mix(object.serial(), std::uint64_t{0}));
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
    return out;
}

void DamageTracker::note(std::uint64_t id, std::uint64_t key, Bounds box, Steps steps) {
    if (!box.empty() && !(std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.width) &&
                          std::isfinite(box.height))) {
        box = everywhere(); // a box that is no box: whatever it touches, it may touch everything
    }
    auto [it, added] = m_records.try_emplace(id, Record{key, box, m_walk, steps});
    if (added) {
        m_damage.include(box);
        return;
    }
    Record& record = it->second;
    if (record.walk == m_walk) {
        m_everything = true; // drawn twice in one frame (a shared button state): no record can tell
    } else if (record.key != key) {
        m_damage.include(record.box);
        m_damage.include(box);
    }
    // An unchanged key with a changed box, as when a container's child moves, adds no damage here,
    // since the child's own record does.
    record = {key, box, m_walk, steps};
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

} // namespace brisalm::render
