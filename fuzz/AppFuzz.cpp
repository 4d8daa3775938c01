// Plays arbitrary bytes on the packaged app as a user would: each input is decoded into at most
// `maxSteps` headless-driver steps on a fresh start of the app. Any sanitizer report, abort or
// hang (libFuzzer's -timeout) is a failure.
//
// The decoding, one step per opcode byte, each followed by its argument bytes (0 past the end):
//   0-3  tap the named button chosen by the next byte among the visible ones on the screen shown
//   4    tap at a point (x, y bytes, scaled to the stage)
//   5    drag: press at a point, 1-4 moves, release at a point
//   6    device key: back, menu or a letter, by the next byte
//   7    1-16 frame ticks
//   8    wait 0-2040 ms of virtual time
//   9    activate or deactivate, by the next byte's lowest bit
//   10   dump the run
// Opcodes are taken modulo 11. The run ends early when the app exits.
#include "app/HeadlessDriver.h"
#include "runtime/anim/Limits.h"
#include "runtime/anim/Parser.h"
#include "runtime/display/Button.h"
#include "runtime/io/FileReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace brisalm;

constexpr std::size_t maxSteps = 48;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_at >= m_size; }
    std::uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The visible, named buttons in drawing order: the controls a user can see.
void collectButtons(const std::shared_ptr<DisplayObject>& at,
                    std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!at->visible() || at->isMask()) {
        return;
    }
    if (std::dynamic_pointer_cast<Button>(at) && !at->name().empty()) {
        out.push_back(at);
    }
    if (auto container = std::dynamic_pointer_cast<Container>(at)) {
        for (const auto& child : container->children()) {
            collectButtons(child, out);
        }
    }
}

class Player {
public:
    explicit Player(app::HeadlessDriver& driver) : m_driver(driver) {}

    void step(Input& in) {
        switch (in.next() % 11) {
        case 0:
        case 1:
        case 2:
        case 3:
            tapButton(in.next());
            break;
        case 4:
            m_driver.tap(point(in));
            break;
        case 5:
            drag(in);
            break;
        case 6:
            key(in.next());
            break;
        case 7:
            m_driver.tick(1 + in.next() % 16);
            break;
        case 8:
            m_driver.advance(in.next() * 8.0);
            break;
        case 9:
            (in.next() & 1) != 0 ? m_driver.activate() : m_driver.deactivate();
            break;
        default:
            m_driver.dump();
            break;
        }
    }

private:
    Point point(Input& in) {
        const StageSettings& stage = m_driver.stage().settings();
        return {in.next() * stage.width / 255, in.next() * stage.height / 255};
    }

    void tapButton(std::uint8_t choice) {
        std::vector<std::shared_ptr<DisplayObject>> buttons;
        collectButtons(m_driver.stage().self<DisplayObject>(), buttons);
        if (!buttons.empty()) {
            m_driver.tap(app::HeadlessDriver::centreOf(*buttons[choice % buttons.size()]));
        }
    }

    void drag(Input& in) {
        m_driver.press(point(in));
        for (int moves = 1 + in.next() % 4; moves > 0; --moves) {
            m_driver.move(point(in));
        }
        m_driver.release(point(in));
    }

    void key(std::uint8_t code) {
        if (code < 32) {
            m_driver.key(Key::Back);
        } else if (code < 64) {
            m_driver.key(Key::Menu);
        } else {
            m_driver.key(Key::Character, code);
        }
    }

    app::HeadlessDriver& m_driver;
};

// The packaged main file, parsed once: its parser has a fuzz target of its own, and parsing it for
// every input would take most of the time.
const anim::Document& mainDocument() {
    static const anim::Document document = [] {
        auto read = io::readFile(BRISALM_PACKAGE_DIR "/main.anim", anim::limits::maxInputBytes);
        if (!read.ok()) {
            std::abort(); // the package is part of the build
        }
        auto parsed = anim::parseAnimation(read.bytes());
        if (!parsed.ok()) {
            std::abort();
        }
        return std::move(parsed).document();
    }();
    return document;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::HeadlessDriver driver({BRISALM_PACKAGE_DIR, ""});
    if (!driver.start(mainDocument())) {
        std::abort();
    }
    Input in(data, size);
    Player player(driver);
    for (std::size_t i = 0; i < maxSteps && !in.empty() && !driver.application().exited(); ++i) {
        player.step(in);
    }
    return 0;
}
