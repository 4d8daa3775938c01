// SystemOpener: hands web, store, telephone and mail links to the desktop.
//
// Only https, http, tel and mailto addresses are accepted; anything else is refused and never
// reaches the system. An accepted address is given to `xdg-open` as one argument of an argument
// vector (no shell ever sees it), without waiting for it. Accepted addresses are counted and the
// latest `kept` of them recorded in order; in Mode::Record (the headless driver and tests) nothing
// is launched at all.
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
    // Whether the address was accepted; a launch that fails (no xdg-open) is not reported.
    bool open(const std::string& address);
    // The latest accepted addresses, oldest first, at most `kept`.
    const std::vector<std::string>& opened() const { return m_opened; }
    // Every address accepted so far.
    std::size_t openedCount() const { return m_openedCount; }

    static bool acceptable(const std::string& address);

private:
    Mode m_mode;
    std::vector<std::string> m_opened;
    std::size_t m_openedCount = 0;
};

} // namespace brisalm
