/*
 * Keeps clip factories by class name, calls the one asked for with the symbol's parameter, and
 * gives factories a way to read that parameter as a number.
 */
#include "runtime/anim/ClassRegistry.h"

#include "runtime/display/Clip.h"

#include <charconv>

namespace brisalm::anim {

void ClassRegistry::add(const std::string& className, ClipFactory factory) {
    // Adding a name a second time replaces its earlier factory.
    m_factories[className] = std::move(factory);
}

std::shared_ptr<Clip> ClassRegistry::make(const std::string& className, const ClassParam& param) const {
    auto it = m_factories.find(className);
    return it == m_factories.end() ? nullptr : it->second(param);
}

std::int64_t paramNumber(const ClassParam& param, std::int64_t fallback) {
    if (const auto* n = std::get_if<std::int64_t>(&param)) {
        return *n;
    }
    if (const auto* s = std::get_if<std::string>(&param)) {
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), value);
        // from_chars stops at the first character that does not fit, so "12a" fails the end check;
        // a value too large for 64 bits sets ec. Both give the fallback.
        if (ec == std::errc() && end == s->data() + s->size() && !s->empty()) {
            return value;
        }
    }
    return fallback;
}

} // namespace brisalm::anim
