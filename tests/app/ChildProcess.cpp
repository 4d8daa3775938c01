/*
 * Spawns a program with an edited copy of this process's environment and learns of its end by
 * polling. The constructor builds the argument and environment arrays, spawns, and keeps the pid;
 * waitFor then reaps the child once and keeps the result in m_status. running and the destructor
 * both go through waitFor, so a pid already reaped here, which the system may since have given to
 * another process, is not signalled.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace brisalm::test {

namespace {

// An inherited entry is dropped when `set` gives the same name or `unset` lists it: with "A=2" in
// `set`, an inherited "A=1" goes and "A=2" is appended at the end.
std::vector<std::string> childEnvironment(const std::vector<std::string>& set,
                                          const std::vector<std::string>& unset) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = std::any_of(set.begin(), set.end(),
                                    [&](const std::string& s) { return s.starts_with(name + "="); });
        if (!replaced && std::find(unset.begin(), unset.end(), name) == unset.end()) {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

// The result borrows the strings' buffers, so they must outlive it unchanged; the closing null is
// how the spawn call finds the end.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& set,
                           const std::vector<std::string>& unset,
                           const std::optional<std::filesystem::path>& output, std::vector<int> keepOpen) {
    std::vector<std::string> args = argv;
    std::vector<std::string> env = childEnvironment(set, unset);
    auto argp = pointers(args);
    auto envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output->c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Standard error shares the one open file and its write position, so the two streams do
        // not overwrite each other.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    // Descriptors the child must see (Xvfb's -displayfd) are inherited; they are not close-on-exec.
    for (int fd : keepOpen) {
        fcntl(fd, F_SETFD, 0);
    }
    pid_t pid = 0;
    if (posix_spawnp(&pid, args.front().c_str(), &actions, nullptr, argp.data(), envp.data()) == 0) {
        m_pid = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    // Asked first, so that an X server removes its lock and socket; forced when it does not end.
    if (running()) {
        kill(m_pid, SIGTERM);
    }
    if (running() && !waitFor(std::chrono::seconds(3))) {
        kill(m_pid, SIGKILL);
        waitFor(std::chrono::seconds(5));
    }
}

bool ChildProcess::running() {
    return started() && !waitFor(std::chrono::milliseconds(0));
}

std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!m_status && started()) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // Exit code 3 gives 3 and SIGKILL (9) gives -1 - 9 = -10; exit codes are not negative,
            // so the two cannot be confused.
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1 - WTERMSIG(status);
            break;
        }
        // Checked after the poll, so a limit of 0 still looks once.
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_status;
}

std::optional<std::filesystem::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        // The last folder has no colon after it, so its end is the length: "/a:/b" gives 0 to 2,
        // then 3 to 5, and start = 6 ends the loop.
        std::size_t end = std::min(folders.find(':', start), folders.size());
        std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace brisalm::test
