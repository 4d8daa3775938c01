// A program started for a test: its own environment, standard output and error in a file, and a
// bounded wait. A child still running when the object goes is ended (SIGTERM, then SIGKILL), so
// no test leaves one behind.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace brisalm::test {

class ChildProcess {
public:
    // Starts `argv` with this process's environment less the variables named in `unset`, plus
    // `set` ("NAME=value"). Output goes to `output` when given. Fails (pid 0) when it cannot spawn.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& set,
                 const std::vector<std::string>& unset, const std::optional<std::filesystem::path>& output,
                 std::vector<int> keepOpen = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    bool running();
    // The exit code, or -1 - signal when a signal ended it; nullopt when still running at the end
    // of `limit`.
    std::optional<int> waitFor(std::chrono::milliseconds limit);

private:
    pid_t m_pid = 0;
    std::optional<int> m_status;
};

// The named program's path in PATH, if it is there.
std::optional<std::filesystem::path> findProgram(const std::string& name);

} // namespace brisalm::test
