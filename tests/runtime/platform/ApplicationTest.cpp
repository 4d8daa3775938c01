#include "runtime/platform/Application.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace brisalm {
namespace {

// One object carries both listeners, so a test can remove swallow and leave onKey in place.
// Preventing the default does not hide the event: onKey still records a Back that swallow has
// handled.
struct KeyWatcher {
    std::vector<Key> keys;
    void onKey(KeyEvent& e) { keys.push_back(e.key()); }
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

    // The type, object and method together name the listener to remove.
    app.unlisten(EventType::KeyDown, watcher.get(), &KeyWatcher::swallow);
    app.keyDown(Key::Menu); // other keys have no default action
    EXPECT_FALSE(app.exited());
    app.keyDown(Key::Back);
    // A Back after the exit still reaches the listeners, which is why two are recorded at the end,
    // but the exit handler runs only once.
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
    // Setting the same mode again counts as another request, hence 2 below.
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
    // The scheme is matched without regard to case. A bare scheme with nothing after it, a text
    // that looks like a command option, and an address with a line break in it are refused.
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
    // Accepted links are kept in order and as written, capitals included; refused ones leave no
    // entry.
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com/store", "HTTP://example.com",
                                                         "tel:00123456", "mailto:info@example.com"}));
}

TEST(SystemOpener, KeepsTheLatestLinksAndCountsThemAll) {
    SystemOpener opener;
    // More than three times the limit, so old links are dropped many times over. Were kept 10,
    // total would be 35 and links 25 to 34 would remain.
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

// A PATH of one folder for the test's length, holding an `xdg-open` that writes its argument to
// `opened.txt` beside it (or none, or one that may not be run). With nothing else on the PATH the
// script names its one other program in full.
class LauncherFolder {
public:
    enum class Launcher { None, NotExecutable, Working };
    explicit LauncherFolder(Launcher launcher) {
        std::filesystem::create_directories(m_folder);
        if (launcher != Launcher::None) {
            auto script = m_folder / "xdg-open";
            // The script writes to a temporary name and then renames it, so opened.txt appears
            // only with its whole content. The stream is a temporary, closed at the end of the
            // statement, so the script is complete before it can be started.
            std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && /bin/mv \"$0.tmp\" "
                                     "\"${0%/*}/opened.txt\"\n";
            // Read permission alone gives a launcher that is found but cannot be run, a different
            // error from one that is missing.
            std::filesystem::permissions(script, launcher == Launcher::Working
                                                     ? std::filesystem::perms::owner_all
                                                     : std::filesystem::perms::owner_read);
        }
        ::setenv("PATH", m_folder.c_str(), 1);
    }
    ~LauncherFolder() {
        ::setenv("PATH", m_path.c_str(), 1);
        // The folder's name is the same throughout one process, so it has to be gone before the
        // next LauncherFolder is built, or an old script or opened.txt would be found there.
        std::filesystem::remove_all(m_folder);
    }
    // What the launcher was given, waiting up to ten seconds for it to have run.
    std::string opened() const {
        // At most 1000 waits of 10 ms. If the file never appears, the result is an empty string
        // and the caller's comparison fails.
        for (int i = 0; i < 1000 && !std::filesystem::exists(m_folder / "opened.txt"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::stringstream text;
        text << std::ifstream(m_folder / "opened.txt").rdbuf();
        return text.str();
    }

private:
    // Members are initialised before the constructor's body runs, so this holds the PATH from
    // before it is replaced.
    std::string m_path = std::getenv("PATH");
    // The process id keeps test programs running side by side out of each other's folder.
    std::filesystem::path m_folder =
        std::filesystem::path(::testing::TempDir()) / ("brisalm-launcher-" + std::to_string(::getpid()));
};

TEST(SystemOpener, LinkWhoseLauncherCannotStartIsNotOpenedAndSaysWhy) {
    struct Case {
        LauncherFolder::Launcher launcher;
        const char* says;
    };
    // The texts are the system's own messages for the two errors, and the whole line on stderr is
    // compared.
    const Case cases[] = {{LauncherFolder::Launcher::None, "No such file or directory"},
                          {LauncherFolder::Launcher::NotExecutable, "Permission denied"}};
    for (const auto& c : cases) {
        // Built and destroyed once per case, so each starts with an empty folder.
        LauncherFolder folder(c.launcher);
        SystemOpener opener(SystemOpener::Mode::Launch);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(opener.open("tel:00123456"));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string("brisalm: cannot open tel:00123456: xdg-open: ") + c.says + "\n");
        EXPECT_EQ(opener.openedCount(), 0u);
        EXPECT_TRUE(opener.opened().empty());
    }
}

TEST(SystemOpener, StartedLauncherGetsTheAddressAndTheLinkCounts) {
    LauncherFolder folder(LauncherFolder::Launcher::Working);
    SystemOpener opener(SystemOpener::Mode::Launch);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(opener.open("mailto:info@example.com"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(opener.openedCount(), 1u);
    // Polls for the file, since the script may still be running when open returns.
    EXPECT_EQ(folder.opened(), "mailto:info@example.com");
}

} // namespace
} // namespace brisalm
