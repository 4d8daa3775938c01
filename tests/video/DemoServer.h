// The demo content server as a child process on ephemeral ports, for the tests of downloads.
// It prints its HTTPS port, its probe address, its untrusted HTTPS address and its CA file, which
// the test reads from the server's output; the server ends with the object.
#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace brisalm::video::test {

class DemoServer {
public:
    // Starts the server and waits for its addresses; `ok()` tells whether they came.
    explicit DemoServer(const std::filesystem::path& scratch);
    ~DemoServer();

    bool ok() const { return !m_base.empty(); }
    // "https://127.0.0.1:PORT", and the same followed by "/MODE" for a fault mode.
    const std::string& base() const { return m_base; }
    std::string base(const std::string& mode) const { return m_base + "/" + mode; }
    // The plain-HTTP probe address, ending in '/'.
    const std::string& probe() const { return m_probe; }
    const std::string& untrusted() const { return m_untrusted; }
    const std::filesystem::path& caFile() const { return m_caFile; }

private:
    std::filesystem::path m_output;
    std::unique_ptr<brisalm::test::ChildProcess> m_process;
    std::string m_base, m_probe, m_untrusted;
    std::filesystem::path m_caFile;
};

} // namespace brisalm::video::test
