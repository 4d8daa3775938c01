// Network: what the stage hands to the objects on it that use the network: the one transfer loop
// of the run and the settings of its HTTPS requests.
//
// The loop is shared: an object that makes an HttpClient or a NetworkMonitor from these keeps
// its own reference to the loop, so its transfers run on after the object has left the stage.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace brisalm::net {

class NetLoop;

struct HttpSettings {
    // A certificate authority trusted beside the system's store (the demo and test servers' own).
    std::optional<std::filesystem::path> caFile;
    long connectTimeoutMs = 15000;
    // A transfer slower than this many bytes a second for this many seconds fails; there is no
    // limit on a transfer's total time.
    long lowSpeedBytesPerSecond = 1024;
    long lowSpeedSeconds = 30;
    // A body longer than this fails, whether its length is announced or not. The host sets the
    // build's cap; without it, one response could take all memory.
    std::uint64_t maxBodyBytes = std::uint64_t{64} << 20;
    // What the bodies of all the loop's downloads may hold at once. A download that would take
    // more fails; one started while the budget is spent fails at once.
    std::uint64_t bodyBudgetBytes = std::uint64_t{256} << 20;
};

struct Network {
    std::shared_ptr<NetLoop> loop;
    HttpSettings http;
};

} // namespace brisalm::net
