// CharacterEntry: one character's item on a letter page, made for character number N.
//
// `cbN` opens the character's page, `cvN` moves the root's sign popup to frame N+1, and the clip
// `check` times the hold check: a press on `cbN` sends `check` to frame 2 and plays it; from the
// first press on, a watcher runs on every frame tick and detaches the page-opening tap while
// `check` shows frame 6 (four ticks after the press) and attaches it again when `check` shows
// frame 1. A release on `cbN` sends `check` back to frame 1. So a press held for four ticks or
// more, as a drag of a scrolling list is, opens no page.
//
// The entry reaches the root as its third ancestor (entry, the clip that holds it, the clip
// placed in the root frame).
#pragma once

#include "runtime/display/Clip.h"

#include <string>

namespace brisalm::index {

class CharacterEntry : public Clip {
public:
    static constexpr int holdFrame = 6; // `check` shows it four ticks after the press
    static std::shared_ptr<CharacterEntry> create(int n);

    int number() const { return m_n; }
    // Whether a tap on `cbN` opens the page now.
    bool tapAttached() const;

    void funCharacter(PointerEvent&);     // funCharacterN
    void funCharacterSign(PointerEvent&); // funCharacterSignN
    void cbClick2(PointerEvent&);         // cbNClick2: press on cbN
    void cbClick3(PointerEvent&);         // cbNClick3: release on cbN
    void checkMC1(Event&);                // the watcher, on every tick from the first press on

protected:
    explicit CharacterEntry(int n);

private:
    void registerHandlers();
    std::shared_ptr<Clip> root() const;
    std::shared_ptr<Clip> check() const { return child<Clip>("check"); }

    int m_n;
    std::string m_main; // "cbN", also the page label
    std::string m_sign; // "cvN"
};

} // namespace brisalm::index
