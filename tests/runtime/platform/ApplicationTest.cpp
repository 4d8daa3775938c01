/*
 * Exercises the application object and the link opener without a real device behind them. Keys and
 * activation changes go in as direct calls, and the tests read back what listeners heard and what
 * was recorded. For the Back key, listeners are told first and the default action, ending the app,
 * follows only if none of them prevented it. The opener is judged by which addresses it accepts
 * and which it remembers.
 */
#include "runtime/platform/Application.h"

#include <gtest/gtest.h>

namespace brisalm {
namespace {

struct KeyWatcher {
    std::vector<Key> keys;
    void onKey(KeyEvent& e) { keys.push_back(e.key()); }
    // Cancels the default action only; onKey still records the same key press.
    void swallow(KeyEvent& e) { e.preventDefault(); }
};

TEST(Application, BackKeyEndsTheAppUnlessPrevented) {
    Application app;
    int exits = 0;
    app.onExit([&] { ++exits; });
    auto watcher = std::make_shared<KeyWatcher>();
    app.listen(EventType::KeyDown, watcher, &KeyWatcher::onKey);
    app.listen(EventType::KeyDown, watcher, &KeyWatcher::swallow, {.priority = 1});
    app.keyDown(Key::Back);
    app.keyDown(Key::Character, U'a');
    EXPECT_FALSE(app.exited());

    // Removes just this method; onKey of the same watcher stays attached and goes on recording.
    app.unlisten(EventType::KeyDown, watcher.get(), &KeyWatcher::swallow);
    app.keyDown(Key::Menu); // other keys have no default action
    EXPECT_FALSE(app.exited());
    app.keyDown(Key::Back);
    // The key is still delivered after the exit, but the exit handler must not run a second time.
    app.keyDown(Key::Back);
    EXPECT_TRUE(app.exited());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(watcher->keys, (std::vector<Key>{Key::Back, Key::Character, Key::Menu, Key::Back, Key::Back}));
}

TEST(Application, RecordsActivationKeepAwakeAndPermissionRequests) {
    Application app;
    std::vector<EventType> seen;
    app.listen(EventType::Activate, [&](Event& e) { seen.push_back(e.type()); });
    app.listen(EventType::Deactivate, [&](Event& e) { seen.push_back(e.type()); });
    app.activate();
    app.setIdleMode(IdleMode::KeepAwake);
    // Repeats the current mode on purpose: requests are counted even when they change nothing.
    app.setIdleMode(IdleMode::KeepAwake);
    app.deactivate();
    app.requestStoragePermission("/data/app/somefile.txt");
    EXPECT_EQ(seen, (std::vector<EventType>{EventType::Activate, EventType::Deactivate}));
    EXPECT_EQ(app.keepAwakeRequests(), 2);
    EXPECT_EQ(app.idleMode(), IdleMode::KeepAwake);
    EXPECT_FALSE(app.active());
    EXPECT_EQ(app.storagePermissionRequestCount(), 1u);
    EXPECT_EQ(app.lastStoragePermissionRequest(), "/data/app/somefile.txt");
}

TEST(SystemOpener, AcceptsOnlyWebTelephoneAndMailLinks) {
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.com/store", true},
        {"HTTP://example.com", true},
        {"tel:00123456", true},
        {"mailto:info@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https://example.com/\nrm -rf", false},
        {"", false},
    };
    SystemOpener opener; // records, launches nothing
    for (const auto& c : cases) {
        EXPECT_EQ(opener.open(c.address), c.accepted) << c.address;
    }
    // Accepted links are kept in order with their original spelling; refused ones leave no trace.
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com/store", "HTTP://example.com",
                                                         "tel:00123456", "mailto:info@example.com"}));
}

TEST(SystemOpener, KeepsTheLatestLinksAndCountsThemAll) {
    SystemOpener opener;
    // Enough links to push out old ones several times over. With k kept links the total is 3k + 5,
    // so the list must run from number 2k + 5 to number 3k + 4.
    const std::size_t total = SystemOpener::kept * 3 + 5;
    for (std::size_t i = 0; i < total; ++i) {
        opener.open("https://example.com/" + std::to_string(i));
    }
    // A refused link must neither raise the count nor push out a kept one.
    opener.open("file:///refused");
    EXPECT_EQ(opener.openedCount(), total);
    ASSERT_EQ(opener.opened().size(), SystemOpener::kept);
    EXPECT_EQ(opener.opened().front(), "https://example.com/" + std::to_string(total - SystemOpener::kept));
    EXPECT_EQ(opener.opened().back(), "https://example.com/" + std::to_string(total - 1));
}

} // namespace
} // namespace brisalm
