/*
 * Wires the two buttons of a character item by name and keeps the page-opening tap in step with
 * how long the main button is held. The frame 1 script attaches the handlers; a press starts
 * `check` and the tick watcher, which removes or restores the tap listener according to the frame
 * it finds. Both tap handlers go through root() and do nothing when that chain is broken.
 */
#include "index/CharacterEntry.h"

namespace brisalm::index {

std::shared_ptr<CharacterEntry> CharacterEntry::create(int n) {
    return std::shared_ptr<CharacterEntry>(new CharacterEntry(n));
}

CharacterEntry::CharacterEntry(int n)
    : m_n(n), m_main("cb" + std::to_string(n)), m_sign("cv" + std::to_string(n)) {
    addFrameScript(1, [this] { registerHandlers(); });
}

void CharacterEntry::registerHandlers() {
    auto me = self<CharacterEntry>();
    if (auto main = childByName(m_main)) {
        main->listen(EventType::Tap, me, &CharacterEntry::funCharacter);
    }
    if (auto sign = childByName(m_sign)) {
        sign->listen(EventType::Tap, me, &CharacterEntry::funCharacterSign);
    }
    if (auto main = childByName(m_main)) {
        main->listen(EventType::Press, me, &CharacterEntry::cbClick2);
        main->listen(EventType::Release, me, &CharacterEntry::cbClick3);
    }
}

bool CharacterEntry::tapAttached() const {
    auto main = childByName(m_main);
    return main && main->hasListener(EventType::Tap, this, &CharacterEntry::funCharacter);
}

std::shared_ptr<Clip> CharacterEntry::root() const {
    auto holder = parent();
    auto screen = holder ? holder->parent() : nullptr;
    return std::dynamic_pointer_cast<Clip>(screen ? screen->parent() : nullptr);
}

void CharacterEntry::funCharacter(PointerEvent&) {
    if (auto r = root()) {
        r->gotoAndStop(m_main);
    }
}

void CharacterEntry::funCharacterSign(PointerEvent&) {
    auto r = root();
    if (auto popup = r ? r->child<Clip>("characterSign") : nullptr) {
        // Frame 1 is the popup's rest state, so character 4 has its sign on frame 5.
        popup->gotoAndStop(m_n + 1);
    }
}

void CharacterEntry::cbClick2(PointerEvent&) {
    if (auto c = check()) {
        c->gotoAndPlay(2);
    }
    // The first press starts the watcher; listening again changes nothing.
    listen(EventType::Tick, self<CharacterEntry>(), &CharacterEntry::checkMC1);
}

void CharacterEntry::cbClick3(PointerEvent&) {
    // Rewinding does not restore the tap; the watcher does so at a later tick, so a tap sent
    // together with the release of a long press finds no listener.
    if (auto c = check()) {
        c->gotoAndStop(1);
    }
}

void CharacterEntry::checkMC1(Event&) {
    auto c = check();
    auto main = childByName(m_main);
    if (!c || !main) {
        return;
    }
    // Frames 2 to 5 match neither branch and leave the listener as it is, so a press let go before
    // frame 6 keeps its tap.
    if (c->currentFrame() == holdFrame) {
        main->unlisten(EventType::Tap, this, &CharacterEntry::funCharacter);
    } else if (c->currentFrame() == 1) {
        main->listen(EventType::Tap, self<CharacterEntry>(), &CharacterEntry::funCharacter);
    }
}

} // namespace brisalm::index
