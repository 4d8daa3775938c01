#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace brisalm::test {

XvfbServer::XvfbServer(int width, int height) {
    auto xvfb = findProgram("Xvfb");
    int fds[2];
    if (!xvfb || pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -displayfd: Xvfb picks a free display and writes its number once it accepts connections.
    // -terminate: it ends when its last client goes, so even a test that crashes leaves none.
    m_server = std::make_unique<ChildProcess>(
        std::vector<std::string>{xvfb->string(), "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                 "-nolisten", "tcp", "-terminate"},
        std::vector<std::string>{}, std::vector<std::string>{}, std::filesystem::path("/dev/null"),
        std::vector<int>{fds[1]});
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (m_server->started() && poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
        m_display = ":" + number;
    }
}

} // namespace brisalm::test
