#include "runtime/render/DamageTracker.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Button.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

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

std::uint64_t DamageTracker::coveragePass(std::uint64_t pass, const DisplayObject& masked) {
    return mix(pass + 1, masked.serial());
}

Bounds DamageTracker::update(const DisplayObject& root) {
    ++m_walk;
    m_damage = Bounds{};
    m_everything = false;
    visit(root, m_toDevice * root.concatenatedMatrix(), PaintMode::Colour, 0, 0);
    sweep();
    if (m_everything) {
        return everywhere();
    }
    return m_damage;
}

bool DamageTracker::mayPaintIn(const DisplayObject& object, std::uint64_t pass, const Bounds& clip) const {
    auto it = m_records.find(nodeId(object, pass));
    return it == m_records.end() || meets(it->second.box, clip);
}

Bounds DamageTracker::visit(const DisplayObject& object, const Matrix& toDevice, PaintMode mode,
                            std::uint64_t pass, std::uint64_t place) {
    return isShown(object) ? visitShown(object, toDevice, mode, pass, place) : Bounds{};
}

// `place` stands for the parent and the index in it: an object that moves to another place in the
// drawing order has a new key, as does every sibling whose index moved, so that whatever the
// object now covers, or no longer covers, is drawn again.
Bounds DamageTracker::visitShown(const DisplayObject& object, const Matrix& toDevice, PaintMode mode,
                                 std::uint64_t pass, std::uint64_t place) {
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
    if (mask) {
        m_masksInUse.push_back(mask);
        visitShown(*mask, m_toDevice * mask->concatenatedMatrix(), PaintMode::Coverage,
                   coveragePass(pass, object), 0);
        m_masksInUse.pop_back();
    }
    Bounds box = widened(visitContent(object, toDevice, mode, pass, key));
    note(nodeId(object, pass), key, box);
    return box;
}

Bounds DamageTracker::visitContent(const DisplayObject& object, const Matrix& toDevice, PaintMode mode,
                                   std::uint64_t pass, std::uint64_t& key) {
    Bounds box;
    switch (object.kind()) {
    case NodeKind::Container:
    case NodeKind::Clip: {
        std::uint64_t index = 0;
        for (const auto& child : static_cast<const Container&>(object).children()) {
            box.include(
                visit(*child, toDevice * child->localMatrix(), mode, pass, mix(object.serial(), index++)));
        }
        break;
    }
    case NodeKind::Button:
        if (const auto& state = static_cast<const Button&>(object).currentState()) {
            box = visit(*state, toDevice * state->localMatrix(), mode, pass,
                        mix(object.serial(), std::uint64_t{0}));
        }
        break;
    case NodeKind::Shape:
        key = mix(key, static_cast<std::uint64_t>(static_cast<const Shape&>(object).graphics().revision()));
        box = object.contentBounds(toDevice);
        break;
    case NodeKind::Bitmap: {
        const auto& bitmap = static_cast<const Bitmap&>(object);
        key = mix(key, reinterpret_cast<std::uintptr_t>(bitmap.png().get()));
        box = object.contentBounds(toDevice);
        break;
    }
    case NodeKind::Text:
        key = mix(key, static_cast<std::uint64_t>(static_cast<const TextField&>(object).revision()));
        box = object.contentBounds(toDevice);
        break;
    }
    return box;
}

void DamageTracker::note(std::uint64_t id, std::uint64_t key, Bounds box) {
    if (!box.empty() && !(std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.width) &&
                          std::isfinite(box.height))) {
        box = everywhere(); // a box that is no box: whatever it touches, it may touch everything
    }
    auto [it, added] = m_records.try_emplace(id, Record{key, box, m_walk});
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
    record = {key, box, m_walk};
}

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
