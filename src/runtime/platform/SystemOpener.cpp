#include "runtime/platform/SystemOpener.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <iostream>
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

// Starts xdg-open without waiting for it: 0, or the error that kept it from starting (not on the
// PATH, not executable; the C library reports a failed exec as posix_spawnp's own result). It
// ends quickly; children that have ended are reaped at the next launch, so none lingers.
int launch(const std::string& address) {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    std::string program = "xdg-open";
    std::array<char*, 3> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    return posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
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
    if (m_mode == Mode::Launch) {
        if (int error = launch(address)) {
            std::cerr << "brisalm: cannot open " << address << ": xdg-open: " << std::strerror(error) << '\n';
            return false;
        }
    }
    ++m_openedCount;
    if (m_opened.size() == kept) {
        m_opened.erase(m_opened.begin());
    }
    m_opened.push_back(address);
    return true;
}

} // namespace brisalm
