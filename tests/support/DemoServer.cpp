/*
 * Starts the demo server as a child process whose output goes to a temporary file, and polls that
 * file until the server's addresses can be read from it. The constructor blocks for up to 10
 * seconds and reports no failure itself: the port then stays 0, so callers must check started()
 * before they use an address. The free function at the end needs no server.
 */
#include "DemoServer.h"

#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace brisalm::test {

namespace {

constexpr int announcedLines = 4;

// The server's announcement once it is whole: port, "probe URL", "untrusted URL", "ca FILE".
std::vector<std::string> announcement(const std::filesystem::path& output) {
    std::ifstream in(output);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string afterSpace(const std::string& line) {
    // Turns "probe URL" into "URL". Without a space, find gives npos, npos + 1 wraps to 0, and the
    // whole line comes back.
    return line.substr(line.find(' ') + 1);
}

} // namespace

DemoServer::DemoServer() {
    // The process id keeps parallel test programs apart, the clock value several servers within
    // one program.
    m_output = std::filesystem::temp_directory_path() /
               ("brisalm-demo-server-" + std::to_string(getpid()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    m_process =
        std::make_unique<ChildProcess>(std::vector<std::string>{BRISALM_DEMO_SERVER, "--port", "0"},
                                       std::vector<std::string>{}, std::vector<std::string>{}, m_output);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A child that has ended will announce nothing more, so the wait stops early then.
    while (m_process->running() && std::chrono::steady_clock::now() < deadline) {
        auto lines = announcement(m_output);
        if (lines.size() >= announcedLines) {
            m_port = std::stoi(lines[0]);
            m_base = "https://127.0.0.1:" + lines[0];
            m_probe = afterSpace(lines[1]);
            m_untrusted = afterSpace(lines[2]);
            m_caFile = afterSpace(lines[3]);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

DemoServer::~DemoServer() {
    // The child goes first, as it writes to the file removed below.
    m_process.reset();
    std::error_code ignored;
    // The error_code overload does not throw, which a destructor must not do.
    std::filesystem::remove(m_output, ignored);
}

std::string refusedAddress() {
    // A port that was free a moment ago; nothing else on this machine listens on it meanwhile.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port makes bind choose a free one, which getsockname then reads back. The socket
    // never listens and is closed again, so connections to the port are refused.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

} // namespace brisalm::test
