// RootTimeline: the app's root clip. Each of its frames that carries an action is one screen, and
// that action is the screen's whole behaviour: it stops the root, records the screen in the back
// history and wires the screen's buttons.
//
//   1        intro (the IntroClip on it moves the root to "main" at its end)
//   2        main screen "main": the start-up set-up, run again on every entry
//   3        letter screen "abc"
//   4..27    the 24 letter pages, one per letter label
//   28       no action
//   29, 30   About "AboutUs" and Contact "ContactUs" (stop all sound on entry)
//   31..35   no action (35 is where previous from page 1 lands)
//   36..135  character pages "cb1".."cb100" (stop all sound on entry)
//
// Handlers are wired on every entry and never removed; wiring a handler twice is one wiring,
// because every wiring names one of the root's own member functions. Frame actions run inside
// the move that enters their frame (the runtime's rule), so a back step finds the target already
// pushed; BackHistory::cutAfterBack is written to give the same history under either order.
#pragma once

#include "runtime/display/Clip.h"
#include "runtime/platform/Application.h"
#include "shell/BackHistory.h"

#include <optional>
#include <string>

namespace brisalm::shell {

class RootTimeline : public Clip {
public:
    static std::shared_ptr<RootTimeline> create();

    // The back history, none before the first entry to the main screen.
    const std::optional<BackHistory>& back() const { return m_back; }
    // The file the storage-permission request is made for; empty before the main screen.
    const std::string& F() const { return m_F; }

    // Tap handlers of the root's own buttons.
    void funAbc(PointerEvent&);
    void funHome(PointerEvent&);
    void menuFun(PointerEvent&);
    void toExitApp(PointerEvent&);
    void bb(PointerEvent&);
    void nextSl1(PointerEvent&);
    void previousSl1(PointerEvent&);
    void funAlef(PointerEvent&);
    void funBaa(PointerEvent&);
    void funTaa(PointerEvent&);
    void funThaa(PointerEvent&);
    void funGeem(PointerEvent&);
    void funKhaa(PointerEvent&);
    void funDaal(PointerEvent&);
    void funRaa(PointerEvent&);
    void funZeen(PointerEvent&);
    void funSeen(PointerEvent&);
    void funSheen(PointerEvent&);
    void funSaad(PointerEvent&);
    void funTtaa(PointerEvent&);
    void funAeen(PointerEvent&);
    void funGheen(PointerEvent&);
    void funFaa(PointerEvent&);
    void funKaaf(PointerEvent&);
    void funCaaf(PointerEvent&);
    void funLaam(PointerEvent&);
    void funMeem(PointerEvent&);
    void funNoon(PointerEvent&);
    void funHaa(PointerEvent&);
    void funWawo(PointerEvent&);
    void funYaa(PointerEvent&);

    // The storage-permission request and the application's events.
    void Permissions();
    void onStage(Event* event);
    void onClick(PointerEvent&);
    void handleActivate(Event&);
    void handleDeactivate(Event&);
    void handleKeys(KeyEvent&);

protected:
    RootTimeline();

private:
    using TapHandler = void (RootTimeline::*)(PointerEvent&);

    void mainScreen();
    void letterScreen();
    void plainScreen();
    void silentScreen();
    void characterPage();
    void push();
    void wire(const std::string& button, TapHandler handler);
    void goToLetter(std::size_t index);
    void stopAllSound();
    void openSwitch(const std::string& name);

    std::optional<BackHistory> m_back;
    std::string m_F;
};

} // namespace brisalm::shell
