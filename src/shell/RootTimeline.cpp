/*
 * Attaches a screen set-up to the root's frames and handles the taps and application events those
 * set-ups wire. A tap handler mostly just moves the root to another frame; entering that frame
 * runs its script, which stops the root, records the frame and wires the buttons found there. The
 * back history is the state the screens share: it exists only from the first entry to the main
 * screen, is added to on each screen entry through push, and is read and trimmed by bb.
 */
#include "shell/RootTimeline.h"

#include "runtime/media/Mixer.h"
#include "runtime/stage/Stage.h"
#include "shell/LetterTable.h"

#include <array>

namespace brisalm::shell {

namespace {

constexpr int kMainFrame = 2;
constexpr int kLetterScreenFrame = 3;
constexpr int kFirstLetterPage = 4;
// Both ends are included: 27 - 4 + 1 = 24 pages, one for each entry of the letter table.
constexpr int kLastLetterPage = 27;
constexpr int kAboutFrame = 29;
constexpr int kContactFrame = 30;
constexpr int kFirstCharacterPage = 36;
// Both ends are included: 135 - 36 + 1 = 100 pages.
constexpr int kLastCharacterPage = 135;
constexpr const char* kPermissionFile = "somefile.txt";

// The letter handlers in the order of the letter table.
constexpr std::array<void (RootTimeline::*)(PointerEvent&), 24> letterHandlers{
    &RootTimeline::funAlef, &RootTimeline::funBaa,  &RootTimeline::funTaa,   &RootTimeline::funThaa,
    &RootTimeline::funGeem, &RootTimeline::funKhaa, &RootTimeline::funDaal,  &RootTimeline::funRaa,
    &RootTimeline::funZeen, &RootTimeline::funSeen, &RootTimeline::funSheen, &RootTimeline::funSaad,
    &RootTimeline::funTtaa, &RootTimeline::funAeen, &RootTimeline::funGheen, &RootTimeline::funFaa,
    &RootTimeline::funKaaf, &RootTimeline::funCaaf, &RootTimeline::funLaam,  &RootTimeline::funMeem,
    &RootTimeline::funNoon, &RootTimeline::funHaa,  &RootTimeline::funWawo,  &RootTimeline::funYaa,
};

} // namespace

std::shared_ptr<RootTimeline> RootTimeline::create() {
    // The constructor is protected, which std::make_shared could not call, hence the plain new.
    return std::shared_ptr<RootTimeline>(new RootTimeline());
}

RootTimeline::RootTimeline() {
    // The scripts capture a bare `this`: no shared_ptr owns the object during construction, and an
    // owning capture stored in the clip itself would keep it alive for good.
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kMainFrame, [this] { mainScreen(); });
    addFrameScript(kLetterScreenFrame, [this] { letterScreen(); });
    for (int f = kFirstLetterPage; f <= kLastLetterPage; ++f) {
        addFrameScript(f, [this] { plainScreen(); });
    }
    addFrameScript(kAboutFrame, [this] { silentScreen(); });
    addFrameScript(kContactFrame, [this] { silentScreen(); });
    for (int f = kFirstCharacterPage; f <= kLastCharacterPage; ++f) {
        addFrameScript(f, [this] { characterPage(); });
    }
}

void RootTimeline::mainScreen() {
    stop();
    Permissions();
    // The new history must exist before push, which does nothing without one. Afterwards it holds
    // just frame 2, so back on the main screen has nowhere to go.
    m_back.emplace();
    push();
    wire("backk", &RootTimeline::bb);
    wire("abc", &RootTimeline::funAbc);
    wire("home", &RootTimeline::funHome);
    wire("menuButton", &RootTimeline::menuFun);
    wire("exitApp", &RootTimeline::toExitApp);
    // The application's events are first heard here, so a key pressed during the intro does not
    // reach handleKeys.
    if (auto stage = this->stage()) {
        auto me = self<RootTimeline>();
        Application& app = stage->application();
        app.listen(EventType::Activate, me, &RootTimeline::handleActivate);
        app.listen(EventType::Deactivate, me, &RootTimeline::handleDeactivate);
        app.listen(EventType::KeyDown, me, &RootTimeline::handleKeys);
        // The host activates the app when its window first has the focus, long before this
        // set-up: an app that is already active asks for keep-awake now, as it would have on that
        // activation, so that the screen stays on from launch.
        if (app.active()) {
            app.setIdleMode(IdleMode::KeepAwake);
        }
    }
}

void RootTimeline::letterScreen() {
    stop();
    push();
    wire("backk", &RootTimeline::bb);
    // Table and handler array are matched by index alone, so both must keep the same order. At i =
    // 5, "khaa_btn" gets funKhaa, which calls goToLetter(5) and so reaches the label "khaa".
    for (std::size_t i = 0; i < letterTable.size(); ++i) {
        wire(std::string(letterTable[i].button), letterHandlers[i]);
    }
}

// Unlike silentScreen and characterPage, this leaves playing sound alone, so a sound started
// earlier can carry on into a letter page.
void RootTimeline::plainScreen() {
    stop();
    push();
    wire("backk", &RootTimeline::bb);
}

void RootTimeline::silentScreen() {
    stop();
    stopAllSound();
    push();
    wire("backk", &RootTimeline::bb);
}

void RootTimeline::characterPage() {
    stop();
    stopAllSound();
    push();
    wire("nextIt", &RootTimeline::nextSl1);
    wire("previousIt", &RootTimeline::previousSl1);
    wire("backk", &RootTimeline::bb);
}

// Records the frame being entered, so it has to run from that frame's own script. Before the first
// main screen there is no history and the entry is dropped.
void RootTimeline::push() {
    if (m_back) {
        m_back->push(currentFrame());
    }
}

void RootTimeline::wire(const std::string& button, TapHandler handler) {
    // A button that the current frame lacks is skipped, so a set-up may name buttons without
    // checking for them first.
    if (auto control = childByName(button)) {
        control->listen(EventType::Tap, self<RootTimeline>(), handler);
    }
}

void RootTimeline::stopAllSound() {
    if (auto stage = this->stage()) {
        stage->mixer().stopAll();
    }
}

void RootTimeline::openSwitch(const std::string& name) {
    // Frame 2 is the open state of both switches. Opening one that is already open leaves it
    // there, and a missing child is ignored.
    if (auto control = child<Clip>(name)) {
        control->gotoAndStop(2);
    }
}

void RootTimeline::funAbc(PointerEvent&) {
    // The letter screen's set-up does not silence sound, so it is done here before the move;
    // funHome does the same for the main screen.
    stopAllSound();
    gotoAndStop("abc");
}

void RootTimeline::funHome(PointerEvent&) {
    stopAllSound();
    gotoAndStop("main");
}

void RootTimeline::menuFun(PointerEvent&) {
    openSwitch("Cmenu");
}

void RootTimeline::toExitApp(PointerEvent&) {
    openSwitch("messageExit");
}

void RootTimeline::bb(PointerEvent&) {
    // Sound stops even when there is no earlier screen to return to.
    stopAllSound();
    if (!m_back || m_back->size() < 2) {
        return;
    }
    // With history 2, 3, 4 the target is 3; entering it makes 2, 3, 4, 3, and the cut leaves 2, 3.
    // With 2, 3 the target is the main screen, whose fresh history of one entry is too short to be
    // cut.
    gotoAndStop(m_back->target());
    // The target's action, when it ran, has already pushed it (or, for the main screen, made the
    // history anew); the cut leaves the history ending with the frame now shown.
    m_back->cutAfterBack();
}

void RootTimeline::nextSl1(PointerEvent&) {
    // The child is looked up before the move, so it is the one on the page being left. Sound needs
    // no call here, because a character page stops it on entry.
    if (auto toggle = child<Clip>("ti")) {
        toggle->gotoAndStop(1);
    }
    nextFrame();
}

void RootTimeline::previousSl1(PointerEvent&) {
    if (auto toggle = child<Clip>("ti")) {
        toggle->gotoAndStop(1);
    }
    // From frame 36 this lands on 35, which has no script: nothing is recorded there, and the
    // history still ends with 36.
    prevFrame();
}

void RootTimeline::goToLetter(std::size_t index) {
    gotoAndStop(std::string(letterTable[index].label));
}

void RootTimeline::funAlef(PointerEvent&) {
    goToLetter(0);
}
void RootTimeline::funBaa(PointerEvent&) {
    goToLetter(1);
}
void RootTimeline::funTaa(PointerEvent&) {
    goToLetter(2);
}
void RootTimeline::funThaa(PointerEvent&) {
    goToLetter(3);
}
void RootTimeline::funGeem(PointerEvent&) {
    goToLetter(4);
}
void RootTimeline::funKhaa(PointerEvent&) {
    goToLetter(5);
}
void RootTimeline::funDaal(PointerEvent&) {
    goToLetter(6);
}
void RootTimeline::funRaa(PointerEvent&) {
    goToLetter(7);
}
void RootTimeline::funZeen(PointerEvent&) {
    goToLetter(8);
}
void RootTimeline::funSeen(PointerEvent&) {
    goToLetter(9);
}
void RootTimeline::funSheen(PointerEvent&) {
    goToLetter(10);
}
void RootTimeline::funSaad(PointerEvent&) {
    goToLetter(11);
}
void RootTimeline::funTtaa(PointerEvent&) {
    goToLetter(12);
}
void RootTimeline::funAeen(PointerEvent&) {
    goToLetter(13);
}
void RootTimeline::funGheen(PointerEvent&) {
    goToLetter(14);
}
void RootTimeline::funFaa(PointerEvent&) {
    goToLetter(15);
}
void RootTimeline::funKaaf(PointerEvent&) {
    goToLetter(16);
}
void RootTimeline::funCaaf(PointerEvent&) {
    goToLetter(17);
}
void RootTimeline::funLaam(PointerEvent&) {
    goToLetter(18);
}
void RootTimeline::funMeem(PointerEvent&) {
    goToLetter(19);
}
void RootTimeline::funNoon(PointerEvent&) {
    goToLetter(20);
}
void RootTimeline::funHaa(PointerEvent&) {
    goToLetter(21);
}
void RootTimeline::funWawo(PointerEvent&) {
    goToLetter(22);
}
void RootTimeline::funYaa(PointerEvent&) {
    goToLetter(23);
}

void RootTimeline::Permissions() {
    // The root is on the stage whenever its frame 2 runs, so the stage step follows at once.
    onStage(nullptr);
}

void RootTimeline::onStage(Event*) {
    auto stage = this->stage();
    if (!stage) {
        return;
    }
    m_F = stage->application().privateStorageFolder() + kPermissionFile;
    // The listener sits on the stage and not on a button, so m_F is set first, ready for the first
    // tap.
    stage->listen(EventType::Tap, self<RootTimeline>(), &RootTimeline::onClick);
}

void RootTimeline::onClick(PointerEvent&) {
    if (auto stage = this->stage()) {
        stage->application().requestStoragePermission(m_F);
    }
}

void RootTimeline::handleActivate(Event&) {
    if (auto stage = this->stage()) {
        stage->application().setIdleMode(IdleMode::KeepAwake);
    }
}

void RootTimeline::handleDeactivate(Event&) {}

void RootTimeline::handleKeys(KeyEvent& event) {
    // The key is not examined: whichever it is, its default action is suppressed, later listeners
    // do not get it, and the exit dialog opens.
    event.preventDefault();
    event.stopImmediatePropagation();
    openSwitch("messageExit");
}

} // namespace brisalm::shell
