// SystemOpener: hands web, store, telephone and mail links to the desktop.
//
// Only https, http, tel and mailto addresses are accepted; anything else is refused and never
// reaches the system. An accepted address is given to `xdg-open` as one argument of an argument
// vector (no shell ever sees it), without waiting for it. An address is opened once it is accepted
// and, in Mode::Launch, xdg-open has started; a launcher that cannot start (none on the PATH) is
// reported in one line on standard error and the address is not opened. Opened addresses are
// counted and the latest `kept` of them recorded in order; in Mode::Record (the headless driver
// and tests) nothing is launched at all.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace brisalm {

class SystemOpener {
public:
    enum class Mode { Record, Launch };
    static constexpr std::size_t kept = 32;
    explicit SystemOpener(Mode mode = Mode::Record) : m_mode(mode) {}

    void setMode(Mode mode) { m_mode = mode; }
    // Whether the address was opened: accepted, and in Mode::Launch handed to a started xdg-open.
    // What xdg-open then does with it is not waited for.
    bool open(const std::string& address);
    // The latest opened addresses, oldest first, at most `kept`.
    const std::vector<std::string>& opened() const { return m_opened; }
    // Every address opened so far.
    std::size_t openedCount() const { return m_openedCount; }

    static bool acceptable(const std::string& address);

private:
    Mode m_mode;
    std::vector<std::string> m_opened;
    std::size_t m_openedCount = 0;
};

} // namespace brisalm
