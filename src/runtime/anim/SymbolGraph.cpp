/*
 * Resolves the references between symbols and bounds what instantiating them costs. Graph numbers
 * the symbols, turns placements and button states into edges between those numbers, then walks the
 * edges depth-first. A symbol is finished after its children, so its chain length and instance
 * count come from totals that are already final. The steps must run in that order, and the first
 * failure ends the check with its error in the ErrorSink.
 */
#include "runtime/anim/SymbolGraph.h"

#include "runtime/anim/Limits.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brisalm::anim {

namespace {

enum class Use { Placement, ButtonState, FrameSound, Root };
// New is not yet reached, Open is on the current walk's stack, Done has final totals.
enum class Mark : std::uint8_t { New, Open, Done };

// A child the symbol brings into being while its frame lies in [from, to]; button states live
// together, at "frame" 1.
struct Edge {
    std::size_t target;
    int from;
    int to;
};

// One past the bound is enough to show an excess, so counts are capped here.
constexpr std::uint64_t tooMany = limits::maxInstances + 1;

// The names must stand in the order of SymbolBody's alternatives, because index() picks among
// them.
std::string_view kindName(const SymbolBody& body) {
    constexpr std::string_view names[] = {"clip", "shape", "text", "bitmap", "sound", "button"};
    return names[body.index()];
}

bool fits(Use use, const SymbolBody& body) {
    switch (use) {
    case Use::Placement:
        return !std::holds_alternative<SoundSymbol>(body);
    case Use::ButtonState:
        return !std::holds_alternative<SoundSymbol>(body) && !std::holds_alternative<ButtonSymbol>(body);
    case Use::FrameSound:
        return std::holds_alternative<SoundSymbol>(body);
    case Use::Root:
        return std::holds_alternative<ClipSymbol>(body);
    }
    return false;
}

class Graph {
public:
    Graph(ErrorSink& errors, const Document& document) : m_errors(errors), m_document(document) {}

    bool check() { return indexSymbols() && collectEdges() && walk(); }

private:
    bool indexSymbols();
    bool collectEdges();
    bool collectClip(std::size_t node, const ClipSymbol& clip, const JsonPath& where);
    bool collectButton(std::size_t node, const ButtonSymbol& button, const JsonPath& where);
    bool resolve(const std::string& name, Use use, const JsonPath& where, std::size_t& out);
    bool walk();
    bool enter(std::size_t node, std::vector<std::pair<std::size_t, std::size_t>>& stack);
    bool finish(std::size_t node);
    bool reportCycle(std::size_t target, const std::vector<std::pair<std::size_t, std::size_t>>& stack);
    std::uint64_t peakInstances(std::size_t node) const;

    ErrorSink& m_errors;
    const Document& m_document;
    JsonPath m_root;
    // Built from m_root, so it must stay declared after it: members initialise in declaration
    // order.
    JsonPath m_symbolsPath = m_root.key("symbols");
    // A symbol's position in m_names and m_symbols is its node number, used as the index into the
    // vectors below. Names, symbols and the keys of m_index point into the document, which must
    // stay unchanged meanwhile.
    std::vector<const std::string*> m_names;
    std::vector<const Symbol*> m_symbols;
    std::unordered_map<std::string_view, std::size_t> m_index;
    std::vector<std::vector<Edge>> m_edges;
    std::vector<Mark> m_marks;
    // Length in symbols of the longest chain starting at the node; a symbol without children has
    // 1.
    std::vector<int> m_depths;
    std::vector<std::uint64_t> m_instances;
};

bool Graph::indexSymbols() {
    for (const auto& [name, symbol] : m_document.symbols) {
        m_index.emplace(name, m_names.size());
        m_names.push_back(&name);
        m_symbols.push_back(&symbol);
    }
    // The root is resolved just to check that it exists and is a clip. Its number is dropped,
    // since the walk covers symbols the root never reaches too.
    std::size_t root = 0;
    return resolve(m_document.root, Use::Root, m_root.key("root"), root);
}

bool Graph::collectEdges() {
    m_edges.resize(m_symbols.size());
    for (std::size_t node = 0; node < m_symbols.size(); ++node) {
        JsonPath where = m_symbolsPath.key(*m_names[node]);
        const SymbolBody& body = m_symbols[node]->body;
        if (const auto* clip = std::get_if<ClipSymbol>(&body); clip && !collectClip(node, *clip, where)) {
            return false;
        }
        if (const auto* button = std::get_if<ButtonSymbol>(&body);
            button && !collectButton(node, *button, where)) {
            return false;
        }
    }
    return true;
}

bool Graph::collectClip(std::size_t node, const ClipSymbol& clip, const JsonPath& where) {
    JsonPath placements = where.key("placements");
    for (std::size_t i = 0; i < clip.placements.size(); ++i) {
        const Placement& placement = clip.placements[i];
        std::size_t target = 0;
        if (!resolve(placement.symbol, Use::Placement, placements.index(i).key("symbol"), target)) {
            return false;
        }
        m_edges[node].push_back({target, placement.from, placement.to});
    }
    // Sounds are resolved for their errors alone; they add no edge, so they count neither as depth
    // nor as display objects.
    JsonPath sounds = where.key("sounds");
    for (std::size_t i = 0; i < clip.sounds.size(); ++i) {
        std::size_t target = 0;
        if (!resolve(clip.sounds[i].sound, Use::FrameSound, sounds.index(i).key("sound"), target)) {
            return false;
        }
    }
    return true;
}

bool Graph::collectButton(std::size_t node, const ButtonSymbol& button, const JsonPath& where) {
    // An absent state falls back to "up". That one is resolved first, so a bad name there is
    // reported at "up", the field that holds it.
    const std::pair<std::string_view, const std::string*> states[] = {
        {"up", &button.up},
        {"down", button.down ? &*button.down : &button.up},
        {"hit", button.hit ? &*button.hit : &button.up},
    };
    for (const auto& [field, name] : states) {
        std::size_t target = 0;
        if (!resolve(*name, Use::ButtonState, where.key(field), target)) {
            return false;
        }
        // Sharing frame 1 makes the three states add up, even when they name one symbol: a button
        // with just "up" naming a shape counts 1 + 3 = 4.
        m_edges[node].push_back({target, 1, 1});
    }
    return true;
}

// `out` is written on success alone.
bool Graph::resolve(const std::string& name, Use use, const JsonPath& where, std::size_t& out) {
    auto found = m_index.find(name);
    if (found == m_index.end()) {
        return m_errors.fail(ParseErrorKind::UnknownSymbol, where, "no symbol \"" + name + "\"");
    }
    const SymbolBody& body = m_symbols[found->second]->body;
    if (!fits(use, body)) {
        return m_errors.fail(ParseErrorKind::WrongKind, where,
                             "\"" + name + "\" is a " + std::string(kindName(body)) +
                                 ", which cannot be used here");
    }
    out = found->second;
    return true;
}

// Depth-first over every symbol, with an explicit stack of (node, next edge).
bool Graph::walk() {
    m_marks.assign(m_symbols.size(), Mark::New);
    m_depths.assign(m_symbols.size(), 1);
    m_instances.assign(m_symbols.size(), 1);
    std::vector<std::pair<std::size_t, std::size_t>> stack;
    for (std::size_t start = 0; start < m_symbols.size(); ++start) {
        if (m_marks[start] == Mark::New && !enter(start, stack)) {
            return false;
        }
    }
    return true;
}

// Returns true with the stack empty again, so walk() can reuse it for the next start.
bool Graph::enter(std::size_t start, std::vector<std::pair<std::size_t, std::size_t>>& stack) {
    m_marks[start] = Mark::Open;
    stack.push_back({start, 0});
    while (!stack.empty()) {
        // These are references into the stack, which push_back may invalidate. The target is
        // therefore copied and `next` advanced before anything is pushed.
        auto& [node, next] = stack.back();
        if (next == m_edges[node].size()) {
            if (!finish(node)) {
                return false;
            }
            stack.pop_back();
            continue;
        }
        std::size_t target = m_edges[node][next++].target;
        // An Open target is an ancestor on the stack, so this edge closes a loop. A Done target is
        // passed over, which means a symbol shared by many parents is expanded once.
        if (m_marks[target] == Mark::Open) {
            return reportCycle(target, stack);
        }
        if (m_marks[target] == Mark::New) {
            m_marks[target] = Mark::Open;
            stack.push_back({target, 0});
        }
    }
    return true;
}

bool Graph::finish(std::size_t node) {
    m_marks[node] = Mark::Done;
    // A clip placing a shape (1) and a clip of depth 3 gets max(2, 4) = 4.
    for (const Edge& edge : m_edges[node]) {
        m_depths[node] = std::max(m_depths[node], m_depths[edge.target] + 1);
    }
    JsonPath where = m_symbolsPath.key(*m_names[node]);
    if (m_depths[node] > limits::maxSymbolDepth) {
        return m_errors.fail(ParseErrorKind::TooDeep, where,
                             "symbols placed within one another deeper than " +
                                 std::to_string(limits::maxSymbolDepth));
    }
    // Failing here stops the walk before a parent adds up this count, so the children's counts in
    // peakInstances() stay within the bound.
    m_instances[node] = peakInstances(node);
    if (m_instances[node] > limits::maxInstances) {
        return m_errors.fail(ParseErrorKind::TooMany, where,
                             "one instance brings more than " + std::to_string(limits::maxInstances) +
                                 " display objects into being");
    }
    return true;
}

// The stack may begin with symbols that merely lead into the loop, so the chain starts at
// `target`. With A, B, C on the stack and target B, it reads "B -> C -> B", and the error's path
// is that of C, whose edge closes the loop.
bool Graph::reportCycle(std::size_t target, const std::vector<std::pair<std::size_t, std::size_t>>& stack) {
    std::string chain;
    bool inCycle = false;
    for (const auto& [node, next] : stack) {
        inCycle = inCycle || node == target;
        chain += inCycle ? *m_names[node] + " -> " : "";
    }
    return m_errors.fail(ParseErrorKind::Cycle, m_symbolsPath.key(*m_names[stack.back().first]),
                         "symbols place themselves: " + chain + *m_names[target]);
}

// The node itself plus, at the busiest frame, the instances of every child alive there.
std::uint64_t Graph::peakInstances(std::size_t node) const {
    // Sweeps over arrivals and departures instead of visiting frames. Children of 3 on [1, 5], 2
    // on [4, 9] and 4 on [6, 6] give running totals 3, 5, 2, 6, 2, 0, so the peak is 6 and the
    // result 7.
    std::vector<std::pair<int, std::int64_t>> changes;
    changes.reserve(m_edges[node].size() * 2);
    for (const Edge& edge : m_edges[node]) {
        auto count = static_cast<std::int64_t>(m_instances[edge.target]);
        changes.push_back({edge.from, count});
        // `to` is inclusive, so the child leaves one frame later. Pairs sort by frame and then by
        // change, which puts negatives first; otherwise children of 10 on [1, 3] and [4, 6] would
        // seem to overlap as 20.
        changes.push_back({edge.to + 1, -count});
    }
    // At one frame the children leaving are counted out before those arriving are counted in.
    std::sort(changes.begin(), changes.end());
    std::int64_t live = 0;
    std::int64_t peak = 0;
    for (const auto& [frame, change] : changes) {
        live += change;
        peak = std::max(peak, live);
    }
    // The 1 is the node itself. `peak` starts at 0 and never falls, so the cast to unsigned is
    // exact.
    return std::min(tooMany, 1 + static_cast<std::uint64_t>(peak));
}

} // namespace

// The Graph lives for this one call and borrows both arguments; what remains afterwards is the
// result and an error recorded in `errors`.
bool checkSymbolGraph(ErrorSink& errors, const Document& document) {
    return Graph(errors, document).check();
}

} // namespace brisalm::anim
