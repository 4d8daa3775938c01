// The real demo content server, started for a test on free loopback ports and ended (SIGTERM,
// by its process id) when the object goes.
#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace brisalm::test {

class DemoServer {
public:
    DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;
    ~DemoServer();

    bool started() const { return m_port != 0; }
    // "https://127.0.0.1:PORT", the content server base.
    const std::string& base() const { return m_base; }
    // A URL on the server: base() + path (path starts with '/').
    std::string url(const std::string& path) const { return m_base + path; }
    // The plain-HTTP probe address, "http://127.0.0.1:PORT/".
    const std::string& probe() const { return m_probe; }
    // The same content behind a certificate nobody trusts.
    const std::string& untrusted() const { return m_untrusted; }
    const std::filesystem::path& caFile() const { return m_caFile; }

private:
    std::filesystem::path m_output;
    std::unique_ptr<ChildProcess> m_process;
    int m_port = 0;
    std::string m_base;
    std::string m_probe;
    std::string m_untrusted;
    std::filesystem::path m_caFile;
};

// An http address on 127.0.0.1 where nothing listens: connections to it are refused.
std::string refusedAddress();

} // namespace brisalm::test
