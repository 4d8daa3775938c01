/*
 * Filters link addresses by scheme and characters, records the accepted ones and, in Launch mode,
 * starts xdg-open for them. open returns the filter's verdict, not the outcome of the launch.
 */
#include "runtime/platform/SystemOpener.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace brisalm {

namespace {

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(),
                      [](char p, char c) { return p == std::tolower(static_cast<unsigned char>(c)); });
}

// Starts xdg-open without waiting for it. It ends quickly; children that have ended are reaped at
// the next launch, so none lingers.
void launch(const std::string& address) {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    std::string program = "xdg-open";
    // The vector must end in a null pointer, and both strings outlive the spawn call.
    std::array<char*, 3> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
}

} // namespace

bool SystemOpener::acceptable(const std::string& address) {
    bool controlFree = std::none_of(address.begin(), address.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    return controlFree && (startsWith(address, "https://") || startsWith(address, "http://") ||
                           startsWith(address, "tel:") || startsWith(address, "mailto:"));
}

bool SystemOpener::open(const std::string& address) {
    if (!acceptable(address)) {
        return false;
    }
    ++m_openedCount;
    // Dropping the oldest first holds the list at 32: the 33rd address pushes out the first, while
    // the count goes on to 33.
    if (m_opened.size() == kept) {
        m_opened.erase(m_opened.begin());
    }
    m_opened.push_back(address);
    if (m_mode == Mode::Launch) {
        launch(address);
    }
    return true;
}

} // namespace brisalm
