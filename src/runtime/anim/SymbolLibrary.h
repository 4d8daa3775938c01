// SymbolLibrary: turns the symbols of one parsed animation file into display objects.
//
// The library shares its Document with every object made from it: each clip's timeline makes its
// children through the library, so the library lives as long as any clip made from it. Timelines
// are built once per symbol and shared by all clips of that symbol while any of them lives.
// Sounds are decoded once. Class names are bound through the registry when one is given; without
// a registry (code import not allowed) they are ignored and every clip is a plain Clip.
#pragma once

#include "runtime/anim/ClassRegistry.h"
#include "runtime/anim/Document.h"

#include <map>
#include <memory>

namespace brisalm {
class DisplayObject;
struct Timeline;
namespace media {
class Sound;
}
} // namespace brisalm

namespace brisalm::anim {

class SymbolLibrary : public std::enable_shared_from_this<SymbolLibrary> {
public:
    static std::shared_ptr<SymbolLibrary> create(Document document,
                                                 std::shared_ptr<const ClassRegistry> registry);

    const Document& document() const { return m_document; }
    // A new object of the named symbol, not yet started (a clip rests before its frame 1 until
    // its placer starts it, once it is in the tree); null for an unknown or unplaceable symbol.
    std::shared_ptr<DisplayObject> instantiate(const std::string& symbol);

private:
    SymbolLibrary(Document document, std::shared_ptr<const ClassRegistry> registry);
    std::shared_ptr<DisplayObject> makeClip(const Symbol& symbol, const std::string& name);
    std::shared_ptr<DisplayObject> makeButton(const ButtonSymbol& button);
    std::shared_ptr<const Timeline> timelineFor(const std::string& name, const ClipSymbol& clip);
    std::shared_ptr<const media::Sound> soundFor(const std::string& name);

    Document m_document;
    std::shared_ptr<const ClassRegistry> m_registry;
    std::map<std::string, std::weak_ptr<const Timeline>> m_timelines;
    std::map<std::string, std::shared_ptr<const media::Sound>> m_sounds;
};

} // namespace brisalm::anim
