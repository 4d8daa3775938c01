// DamageTracker: which part of the picture a frame changes.
//
// Each walk goes through the tree as the painter draws it and keeps, for every object drawn, a
// key of all that decides its pixels (its kind, device matrix, alpha, paint mode, mask, its parent
// and index there, its drawing's, text's or image's identity and revision) and the device box
// its pixels fall in. An object whose key changed damages its old and its new box; one drawn for
// the first time its new box; one no longer drawn its old box. Whatever lies outside the damage
// is, pixel for pixel, what the previous walk's frame showed there.
//
// Objects are known by their serials, never by address; the objects of a mask's coverage are
// known apart from the same objects drawn in their own place.
//
// The walk also counts the steps in which the painter puts pixels on the frame itself: each leaf
// drawn outside any layer, and each layer (a masked or a translucent object with parts) as one
// step. After each step it keeps a hash of everything drawn so far; two frames whose hashes agree
// after step k hold the same pixels after that step. Private to the renderer.
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/render/DrawRules.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace brisalm::render {

class DamageTracker {
public:
    // `scale`: device pixels per stage unit.
    explicit DamageTracker(double scale) : m_toDevice{scale, 0, 0, scale, 0, 0} {}

    // Walks `root` and returns the device box of what changed since the previous walk (empty
    // when nothing did); after the first walk, everything drawn.
    Bounds update(const DisplayObject& root);
    // Whether `object`, drawn in `pass` (0, or the pass of a mask's coverage), may paint inside
    // `clip`: false only when its box of the last walk lies outside.
    bool mayPaintIn(const DisplayObject& object, std::uint64_t pass, const Bounds& clip) const;

    // The pass in which a mask's coverage is drawn for `masked`, inside `pass`.
    static std::uint64_t coveragePass(std::uint64_t pass, const DisplayObject& masked);

    // The steps of the last walk that `object` (drawn in its own place, outside layers) takes part
    // in: [first, last], empty when last < first; none when the walk did not draw it.
    struct Steps {
        long first = 0, last = -1;
    };
    std::optional<Steps> stepsOf(const DisplayObject& object) const;
    // The hash of the frame after each step of the last walk.
    const std::vector<std::uint64_t>& afterSteps() const { return m_afterSteps; }
    // The first step of the last walk whose hash differs from the walk before.
    std::size_t firstChangedStep() const { return m_firstChangedStep; }

private:
    struct Record {
        std::uint64_t key;
        Bounds box;
        unsigned long walk;
        Steps steps;
    };
    struct Visit {
        Bounds box;
        std::uint64_t hash = 0; // of everything the object draws
    };

    Visit visit(const DisplayObject& object, const Matrix& toDevice, PaintMode mode, std::uint64_t pass,
                std::uint64_t place);
    Visit visitShown(const DisplayObject& object, const Matrix& toDevice, PaintMode mode, std::uint64_t pass,
                     std::uint64_t place);
    Visit visitContent(const DisplayObject& object, const Matrix& toDevice, PaintMode mode,
                       std::uint64_t pass, std::uint64_t& key);
    Bounds leafBox(std::uint64_t id, std::uint64_t key, const DisplayObject& object,
                   const Matrix& toDevice) const;
    void note(std::uint64_t id, std::uint64_t key, Bounds box, Steps steps);
    void sweep();

    Matrix m_toDevice;
    std::unordered_map<std::uint64_t, Record> m_records;
    unsigned long m_walk = 0;
    Bounds m_damage;
    bool m_everything = false;
    MasksInUse m_masksInUse;
    int m_layerDepth = 0; // layers and coverages the walk is inside
    std::vector<std::uint64_t> m_afterSteps, m_afterStepsBefore;
    std::size_t m_firstChangedStep = 0;
};

} // namespace brisalm::render
