/*
 * Runs the demo server for the video tests and learns its addresses from its output file, polled
 * every 10 milliseconds. The first line is the port; the other values are found by their leading
 * word, in whatever order they come. If the child ends or the time runs out first, the base stays
 * empty and ok() is false.
 */
#include "DemoServer.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace brisalm::video::test {

namespace {

constexpr auto startLimit = std::chrono::seconds(20);

std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // getline reaches the end of the file only on a last line without its newline. Such a line
        // may be half written, say "ca /tm", and is left for the next poll.
        if (!in.eof()) { // only whole lines
            lines.push_back(line);
        }
    }
    return lines;
}

// The rest of the line that starts with `key` and a space.
std::string valueOf(const std::vector<std::string>& lines, const std::string& key) {
    for (const auto& line : lines) {
        // The space belongs to the match, so the key "ca" does not match a line starting with
        // "cab".
        if (line.rfind(key + " ", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

} // namespace

DemoServer::DemoServer(const std::filesystem::path& scratch) : m_output(scratch / "demo-server.out") {
    // The folder must exist before the child's output file can be created in it.
    std::filesystem::create_directories(scratch);
    m_process = std::make_unique<brisalm::test::ChildProcess>(
        std::vector<std::string>{BRISALM_DEMO_SERVER, "--port", "0"}, std::vector<std::string>{},
        std::vector<std::string>{}, m_output);
    const auto until = std::chrono::steady_clock::now() + startLimit;
    while (m_process->started() && m_process->running() && std::chrono::steady_clock::now() < until) {
        auto lines = linesOf(m_output);
        std::string probe = valueOf(lines, "probe"), untrusted = valueOf(lines, "untrusted"),
                    ca = valueOf(lines, "ca");
        // Nothing is stored until all four values are there, so ok() never holds with some of them
        // missing.
        if (!lines.empty() && !probe.empty() && !untrusted.empty() && !ca.empty()) {
            m_base = "https://127.0.0.1:" + lines.front();
            m_probe = probe.back() == '/' ? probe : probe + "/";
            m_untrusted = untrusted;
            m_caFile = ca;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

DemoServer::~DemoServer() = default;

} // namespace brisalm::video::test
