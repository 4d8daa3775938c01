// ClassRegistry: binds the class names that animation files give their clip symbols to the code
// that makes them.
//
// A class is made with the symbol's family parameter (a character number, a media stem, an end
// frame), so one class serves a whole family of symbols. The registry holds plain factories and
// is filled once by the app before anything is loaded.
#pragma once

#include "runtime/anim/Document.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace brisalm {
class Clip;
}

namespace brisalm::anim {

using ClipFactory = std::function<std::shared_ptr<Clip>(const ClassParam& param)>;

class ClassRegistry {
public:
    void add(const std::string& className, ClipFactory factory);
    bool has(const std::string& className) const { return m_factories.contains(className); }
    // A new object of the class, or null for a name the registry does not know.
    std::shared_ptr<Clip> make(const std::string& className, const ClassParam& param) const;

private:
    std::map<std::string, ClipFactory> m_factories;
};

// The parameter as a number: the integer itself, or a string of decimal digits; `fallback` otherwise.
std::int64_t paramNumber(const ClassParam& param, std::int64_t fallback = 0);

} // namespace brisalm::anim
