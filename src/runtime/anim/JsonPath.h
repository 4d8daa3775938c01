// Where a value sits in the document, for error messages.
//
// A chain of stack-held links from a value up to the root, rendered to text only when an error is
// reported, so that reading a valid file builds no path strings. A JsonPath refers to its parent
// and to its key's characters: both must outlive it (the readers keep them on the call stack and
// in the parsed tree).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brisalm::anim {

class JsonPath {
public:
    JsonPath() = default;

    JsonPath key(std::string_view key) const { return JsonPath(this, key, 0); }
    JsonPath index(std::size_t index) const { return JsonPath(this, {}, index); }

    // "symbols.Main.placements[2].to"; empty for the root.
    std::string str() const {
        if (m_parent == nullptr) {
            return {};
        }
        std::string path = m_parent->str();
        if (m_key.data() == nullptr) {
            return path + "[" + std::to_string(m_index) + "]";
        }
        return path.empty() ? std::string(m_key) : path + "." + std::string(m_key);
    }

private:
    JsonPath(const JsonPath* parent, std::string_view key, std::size_t index)
        : m_parent(parent), m_key(key), m_index(index) {}

    const JsonPath* m_parent = nullptr;
    std::string_view m_key; // null data() marks an array index
    std::size_t m_index = 0;
};

} // namespace brisalm::anim
