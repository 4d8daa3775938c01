// The video road's two heavy steps against the command-line tools that do the same work, side by
// side in each iteration, on the same 256 MiB of data:
// Each reports the medians of both sides over its iterations and their ratio.
// - the integrity check (the whole file read with io::readFile, then its SHA-256) against
//   `sha256sum` on the same file (goal: ratio at most 0.35);
// - a download over loopback HTTPS from the demo server with HttpClient on its NetLoop against
//   `curl -o /dev/null` of the same URL (goal: ratio at most 1.1), with the download's peak
//   memory above what the process held before it (goal: at most the body plus 16 MiB).
#include "DemoServer.h"
#include "runtime/io/FileReader.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/NetLoop.h"
#include "runtime/net/Sha256.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using namespace brisalm;
using Clock = std::chrono::steady_clock;

constexpr std::size_t size = std::size_t{256} << 20;
constexpr double mib = 1024.0 * 1024.0;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Wall time of a command, its output discarded; negative when it fails.
double commandSeconds(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (auto& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    auto start = Clock::now();
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    double seconds = secondsSince(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The 256 MiB file of the integrity check, written once per run and removed at its end.
class LargeFile {
public:
    LargeFile() : m_path(std::filesystem::temp_directory_path() / "brisalm_bench_256mib.anim") {
        std::vector<char> block(1 << 20);
        for (std::size_t i = 0; i < block.size(); ++i) {
            block[i] = static_cast<char>(i * 131 + i / 4096);
        }
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        for (std::size_t written = 0; written < size; written += block.size()) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    LargeFile(const LargeFile&) = delete;
    LargeFile& operator=(const LargeFile&) = delete;
    ~LargeFile() {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The medians of both sides' wall times over the iterations, and their ratio.
void setRatio(benchmark::State& state, const std::vector<double>& ours, const std::vector<double>& theirs,
              const char* name) {
    state.counters["ours_ms"] = median(ours) * 1000;
    // The first large buffer of a process can wait for the kernel to make huge pages.
    state.counters["ours_worst_ms"] = ours.empty() ? 0 : *std::max_element(ours.begin(), ours.end()) * 1000;
    state.counters[std::string(name) + "_ms"] = median(theirs) * 1000;
    state.counters["ratio"] = median(theirs) > 0 ? median(ours) / median(theirs) : 0;
}

void BM_IntegrityCheckAgainstSha256sum(benchmark::State& state) {
    static const LargeFile large;
    const auto& file = large.path();
    commandSeconds({"sha256sum", file.string()}); // both start from a warm page cache
    std::vector<double> ours;
    std::vector<double> theirs;
    for (auto _ : state) {
        auto start = Clock::now();
        auto read = io::readFile(file, size);
        auto digest = net::sha256(read.bytes());
        benchmark::DoNotOptimize(digest);
        ours.push_back(secondsSince(start));
        theirs.push_back(commandSeconds({"sha256sum", file.string()}));
        state.SetIterationTime(ours.back());
    }
    setRatio(state, ours, theirs, "sha256sum");
}
BENCHMARK(BM_IntegrityCheckAgainstSha256sum)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// Resident memory from /proc/self/status, in bytes: "VmRSS" now or "VmHWM" at its peak.
double residentBytes(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(field + ":")) {
            return std::stod(line.substr(field.size() + 1)) * 1024;
        }
    }
    return 0;
}

void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_DownloadAgainstCurl(benchmark::State& state) {
    static test::DemoServer server;
    if (!server.started()) {
        state.SkipWithError("the demo server did not start");
        return;
    }
    const auto url = server.url("/bytes/" + std::to_string(size));
    auto loop = std::make_shared<net::NetLoop>();
    net::HttpSettings settings;
    settings.caFile = server.caFile();
    settings.maxBodyBytes = size; // far past the app's own cap, to measure a transfer of this size
    settings.bodyBudgetBytes = size;
    net::HttpClient client(loop, settings);
    std::vector<double> ours;
    std::vector<double> theirs;
    double peak = 0;
    for (auto _ : state) {
        const double before = residentBytes("VmRSS");
        resetPeakResident();
        std::size_t received = 0;
        auto start = Clock::now();
        client.get(url, {nullptr, [&](io::Bytes&& body) { received = body.size(); }, nullptr});
        while (loop->busy()) {
            loop->pump(100);
        }
        ours.push_back(secondsSince(start));
        peak = std::max(peak, residentBytes("VmHWM") - before);
        if (received != size) {
            state.SkipWithError("the download failed");
            return;
        }
        theirs.push_back(
            commandSeconds({"curl", "-sS", "--cacert", server.caFile().string(), "-o", "/dev/null", url}));
        state.SetIterationTime(ours.back());
    }
    setRatio(state, ours, theirs, "curl");
    state.counters["peak_over_body_MiB"] = (peak - static_cast<double>(size)) / mib;
}
BENCHMARK(BM_DownloadAgainstCurl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace
