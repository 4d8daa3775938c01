// What the network tests share: one demo server per test program, and running the loop in real
// time until its work is done.
#pragma once

#include "DemoServer.h"
#include "runtime/net/NetLoop.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace brisalm::test {

inline DemoServer& demoServer() {
    static DemoServer server;
    return server;
}

// Pumps until nothing is under way, or `limit` has passed; whether the loop went idle.
inline bool runLoop(net::NetLoop& loop, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (loop.busy()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        loop.pump(20);
    }
    return true;
}

} // namespace brisalm::test
