/*
 * Builds display objects on demand from the symbols of one Document, with instantiate() choosing
 * the maker by the type of the symbol's body. A clip receives a Timeline whose placements hold
 * closures that call instantiate() again, so its children are made when those closures run, while
 * a button's states are made at once. Timelines and decoded sounds are cached by symbol name in
 * the library.
 */
#include "runtime/anim/SymbolLibrary.h"

#include "runtime/anim/FrameActions.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/media/Sound.h"

namespace brisalm::anim {

namespace {

std::shared_ptr<DisplayObject> makeShape(const ShapeSymbol& shape) {
    auto object = Shape::create();
    for (const auto& path : shape.paths) {
        object->graphics().addPath(path);
    }
    return object;
}

std::shared_ptr<DisplayObject> makeText(const TextSymbol& text) {
    auto field = TextField::create(text.width, text.height);
    field->setFormat(text.format);
    field->setWrap(text.wrap ? Wrap::Yes : Wrap::No);
    field->setText(text.text);
    return field;
}

std::shared_ptr<DisplayObject> makeBitmap(const BitmapSymbol& bitmap) {
    return Bitmap::create(bitmap.png, bitmap.width, bitmap.height);
}

} // namespace

std::shared_ptr<SymbolLibrary> SymbolLibrary::create(Document document,
                                                     std::shared_ptr<const ClassRegistry> registry) {
    // The constructor is private, out of reach of std::make_shared. Shared ownership is required
    // because timelineFor() calls shared_from_this().
    return std::shared_ptr<SymbolLibrary>(new SymbolLibrary(std::move(document), std::move(registry)));
}

SymbolLibrary::SymbolLibrary(Document document, std::shared_ptr<const ClassRegistry> registry)
    : m_document(std::move(document)), m_registry(std::move(registry)) {}

std::shared_ptr<DisplayObject> SymbolLibrary::instantiate(const std::string& name) {
    auto it = m_document.symbols.find(name);
    if (it == m_document.symbols.end()) {
        return nullptr;
    }
    const Symbol& symbol = it->second;
    if (std::holds_alternative<ClipSymbol>(symbol.body)) {
        return makeClip(symbol, name);
    }
    // From here on only the body is passed along, so a class name or param has an effect on clips
    // alone.
    if (const auto* shape = std::get_if<ShapeSymbol>(&symbol.body)) {
        return makeShape(*shape);
    }
    if (const auto* text = std::get_if<TextSymbol>(&symbol.body)) {
        return makeText(*text);
    }
    if (const auto* bitmap = std::get_if<BitmapSymbol>(&symbol.body)) {
        return makeBitmap(*bitmap);
    }
    if (const auto* button = std::get_if<ButtonSymbol>(&symbol.body)) {
        return makeButton(*button);
    }
    return nullptr;
}

std::shared_ptr<DisplayObject> SymbolLibrary::makeClip(const Symbol& symbol, const std::string& name) {
    std::shared_ptr<Clip> clip;
    if (symbol.className && m_registry) {
        clip = m_registry->make(*symbol.className, symbol.param);
    }
    // Also reached when the registry returns null, so a clip symbol still yields a plain Clip.
    if (!clip) {
        clip = Clip::create();
    }
    clip->setTimeline(timelineFor(name, std::get<ClipSymbol>(symbol.body)));
    return clip;
}

std::shared_ptr<DisplayObject> SymbolLibrary::makeButton(const ButtonSymbol& button) {
    // States are not on the stage and never tick: they show their frame 1.
    auto state = [this](const std::optional<std::string>& name) -> std::shared_ptr<DisplayObject> {
        if (!name) {
            return nullptr;
        }
        auto object = instantiate(*name);
        // A state naming an unknown symbol gives a null object; the cast then yields null and the
        // state stays null.
        if (auto clip = std::dynamic_pointer_cast<Clip>(object)) {
            clip->start();
        }
        return object;
    };
    // An absent state is passed on as null; no fallback to the up state is made here.
    return Button::create(state(button.up), state(button.down), state(button.hit));
}

std::shared_ptr<const Timeline> SymbolLibrary::timelineFor(const std::string& name, const ClipSymbol& clip) {
    // The cache holds weak pointers because a placement's closure owns the library: a strong entry
    // would close a cycle and neither would be freed. While one clip of "Main" lives, a second
    // gets the same Timeline; after the last is gone, lock() gives null and the Timeline is
    // rebuilt.
    if (auto cached = m_timelines[name].lock()) {
        return cached;
    }
    auto timeline = std::make_shared<Timeline>();
    timeline->symbol = name;
    timeline->frames = clip.frames;
    timeline->stopped = clip.stopped;
    timeline->labels = clip.labels;
    auto self = shared_from_this();
    for (const auto& placement : clip.placements) {
        // Each clip's timeline keeps the library alive, so its spans can make objects later.
        timeline->placements.push_back(
            {[self, symbol = placement.symbol] { return self->instantiate(symbol); }, placement.name,
             placement.depth, placement.from, placement.to, placement.visible, placement.keyframes,
             placement.mask.value_or("")});
    }
    for (const auto& [frame, actions] : clip.actions) {
        for (const auto& action : actions) {
            timeline->actions[frame].push_back(makeFrameAction(action));
        }
    }
    for (const auto& sound : clip.sounds) {
        // A sound that is missing or fails to decode is left out, and the clip is still built.
        if (auto decoded = soundFor(sound.sound)) {
            timeline->sounds[sound.frame].push_back(decoded);
        }
    }
    m_timelines[name] = timeline;
    return timeline;
}

std::shared_ptr<const media::Sound> SymbolLibrary::soundFor(const std::string& name) {
    // A null entry counts as a hit: it records an earlier failure, so a bad sound used on three
    // frames is tried once.
    if (auto it = m_sounds.find(name); it != m_sounds.end()) {
        return it->second;
    }
    std::shared_ptr<const media::Sound> sound;
    auto symbol = m_document.symbols.find(name);
    if (symbol != m_document.symbols.end()) {
        if (const auto* body = std::get_if<SoundSymbol>(&symbol->second.body)) {
            auto decoded = media::Sound::decodeWav(*body->wav);
            if (decoded.sound) {
                sound = std::make_shared<const media::Sound>(std::move(*decoded.sound));
            }
        }
    }
    m_sounds[name] = sound;
    return sound;
}

} // namespace brisalm::anim
