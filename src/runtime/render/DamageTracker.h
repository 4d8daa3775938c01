// DamageTracker: which part of the picture a frame changes.
//
// Each walk goes through the tree as the painter draws it and keeps, for every object drawn, a
// key of all that decides its pixels (its serial and kind, device matrix, alpha, paint mode, mask, its parent
// and index there, whether it lies inside a layer, its drawing's, text's or image's identity and
// revision) and the device box its pixels fall in. An object whose key changed damages its old and
// its new box; one drawn for the first time its new box; one no longer drawn its old box.
// Whatever lies outside the damage is, pixel for pixel, what the previous walk's frame showed
// there.
//
// A walk goes only where something changed: an object whose key is the one of the last walk and
// that carries no change stamp newer than that walk (see DisplayObject) is taken whole from the
// last walk, its subtree unvisited, so the work of a frame follows its changes, not the size of
// the tree. Invisible subtrees are never entered. The stamps do not reach the objects masked by a
// mask whose ancestors moved, so each walk first compares the masks of the objects it drew with
// where they were. An object drawn in two places at once (a shared button state) is one no
// record can tell: such a walk, and the one after it, damage everything and walk whole.
//
// Objects are known by their serials, never by address; the objects of a mask's coverage are
// known apart from the same objects drawn in their own place.
//
// The walk also counts the steps in which the painter puts pixels on the frame itself: each leaf
// drawn outside any layer, and each layer (a masked or a translucent object with parts) as one
// step; and it finds the first step that may differ from the walk before. Private to the
// renderer.
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/render/DrawRules.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace brisalm::render {

class DamageTracker {
public:
    // `scale`: device pixels per stage unit.
    explicit DamageTracker(double scale) : m_toDevice{scale, 0, 0, scale, 0, 0} {}

    // Walks `root` and returns the device box of what changed since the previous walk (empty
    // when nothing did); after the first walk, everything drawn.
    Bounds update(const DisplayObject& root);

    // What the last walk found of an object drawn in one pass.
    struct Drawn {
        Bounds box;     // the device pixels it may touch
        Bounds bounds;  // the bounds of what it draws under its device matrix (see drawnBounds)
        long steps = 0; // the steps it takes part in, drawn in its own place outside layers
    };
    // `object` as drawn in `pass` (0, or the pass of a mask's coverage) by the last walk; null when
    // that walk did not draw it.
    const Drawn* find(const DisplayObject& object, std::uint64_t pass) const;

    // The pass in which a mask's coverage is drawn for `masked`, inside `pass`.
    static std::uint64_t coveragePass(std::uint64_t pass, const DisplayObject& masked);

    // Whether the last walk damaged everything, for an object drawn in two places whose records
    // tell of one of them only: such a frame is to be painted without them.
    bool wholeFrame() const { return m_wholeFrame; }
    // No step of the last walk before this one differs from the walk before.
    std::size_t firstChangedStep() const { return m_firstChangedStep; }
    // The objects the last walk looked at, each one it took whole from the walk before counted
    // once; for tests and benchmarks.
    std::size_t lastPassVisits() const { return m_visits; }

private:
    struct Record : Drawn {
        std::uint64_t key = 0;
        std::uint64_t hash = 0;   // of everything the object draws
        std::uint64_t parent = 0; // the record it was drawn in; 0 for the root
        unsigned long walk = 0;
        bool step = false;
        std::vector<std::uint64_t> parts; // the records drawn in it, in drawing order
    };
    struct Visit {
        Bounds box, bounds;
        std::uint64_t hash = 0;
        bool drawn = false;
    };
    // An object being walked anew, as its content's walk needs it.
    struct Node {
        std::uint64_t id;
        Record& record;
        const std::vector<std::uint64_t>& partsBefore;
        bool stepsOutside; // whether its parts' steps are the frame's own (outside layers)
    };
    struct MaskedObject {
        std::weak_ptr<const EventDispatcher> object;
        Matrix maskMatrix; // the mask's concatenated matrix when last walked
    };

    Visit visit(const DisplayObject& object, const Matrix& toDevice, PaintMode mode, std::uint64_t pass,
                std::uint64_t place, std::uint64_t parent);
    Visit visitShown(const DisplayObject& object, const Matrix& toDevice, PaintMode mode, std::uint64_t pass,
                     std::uint64_t place, std::uint64_t parent);
    Visit visitContent(const DisplayObject& object, const Matrix& toDevice, PaintMode mode,
                       std::uint64_t pass, std::uint64_t& key, Node& node);
    void visitPart(const DisplayObject& part, const Matrix& toDevice, PaintMode mode, std::uint64_t pass,
                   std::uint64_t place, Node& node, Visit& out);
    bool unchanged(const Record& record, std::uint64_t key, const DisplayObject& object) const;
    void coverage(const DisplayObject& object, const DisplayObject& mask, std::uint64_t pass, Node& node,
                  std::uint64_t& hash);
    void noteStepChange(long step);
    void forceMovedMasks();
    void force(const DisplayObject& object);
    void drop(std::uint64_t id);
    void sweep();
    void findDoubles();

    Matrix m_toDevice;
    std::unordered_map<std::uint64_t, Record> m_records;
    unsigned long m_walk = 0;
    unsigned long m_since = 0, m_passStamp = 0; // change stamps: up to the last walk, up to this one
    bool m_whole = true;                        // whether this walk takes nothing from the last
    bool m_drewTwice = false;
    bool m_wholeFrame = false;
    Bounds m_damage;
    MasksInUse m_masksInUse;
    int m_layerDepth = 0; // layers and coverages the walk is inside
    long m_step = 0;      // the frame's steps so far
    std::size_t m_firstChangedStep = 0;
    std::size_t m_visits = 0;
    std::uint64_t m_root = 0;
    std::vector<std::uint64_t> m_dropped;                         // records that may be drawn no more
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_moved; // records and where they were drawn
    std::unordered_map<std::uint64_t, MaskedObject> m_masked;
    std::unordered_set<std::uint64_t> m_forced; // serials walked anew this walk whatever their stamps
};

} // namespace brisalm::render
