/*
 * Moves transfers forward in turns of `pump`, all on one multi handle. `start` puts a transfer on
 * that handle and in `m_transfers`, and `cancel` takes it off both, so `deliverFinished` can match
 * libcurl's messages to the list by easy handle. Posted reports wait in `m_posted` and run last in
 * a turn. The body byte count stands apart: starting or cancelling a transfer leaves it as it is.
 */
#include "runtime/net/NetLoop.h"

#include <algorithm>
#include <csignal>
#include <curl/curl.h>
#include <mutex>

namespace brisalm::net {

namespace {

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Transfers run with CURLOPT_NOSIGNAL; a peer closing a TLS socket must not end the app.
        std::signal(SIGPIPE, SIG_IGN);
    });
}

} // namespace

NetLoop::NetLoop() {
    initialiseOnce();
    m_multi = curl_multi_init();
}

NetLoop::~NetLoop() {
    shutdown();
    curl_multi_cleanup(m_multi);
}

void NetLoop::shutdown() {
    // The list is emptied before `abandoned` runs, so a `cancel` made from there finds nothing and
    // returns.
    auto transfers = std::move(m_transfers);
    m_transfers.clear();
    m_posted.clear();
    for (const auto& transfer : transfers) {
        curl_multi_remove_handle(m_multi, transfer->handle());
        transfer->abandoned();
    }
}

bool NetLoop::busy() const {
    return !m_transfers.empty() || !m_posted.empty();
}

bool NetLoop::start(std::shared_ptr<Transfer> transfer) {
    if (!m_multi || curl_multi_add_handle(m_multi, transfer->handle()) != CURLM_OK) {
        return false;
    }
    m_transfers.push_back(std::move(transfer));
    return true;
}

void NetLoop::cancel(const Transfer& transfer) {
    auto found = std::find_if(m_transfers.begin(), m_transfers.end(),
                              [&](const auto& t) { return t.get() == &transfer; });
    if (found == m_transfers.end()) {
        return;
    }
    curl_multi_remove_handle(m_multi, transfer.handle());
    m_transfers.erase(found);
}

void NetLoop::post(std::function<void()> report) {
    m_posted.push_back(std::move(report));
}

bool NetLoop::takeBodyBytes(std::uint64_t bytes, std::uint64_t budget) {
    // The first test keeps the subtraction from wrapping below zero, and no sum is formed that
    // could overflow. With a budget of 100 and 90 held, 10 more fit and 11 are refused.
    if (m_bodyBytes > budget || bytes > budget - m_bodyBytes) {
        return false;
    }
    m_bodyBytes += bytes;
    return true;
}

void NetLoop::giveBodyBytes(std::uint64_t bytes) {
    m_bodyBytes -= std::min(bytes, m_bodyBytes);
}

void NetLoop::pump(double waitMs) {
    // Taken before any handler runs, so a report posted during this turn waits for the next.
    auto posted = std::move(m_posted);
    m_posted.clear();
    if (!m_transfers.empty()) {
        int running = 0;
        curl_multi_perform(m_multi, &running);
        // Reports already waiting are not held up by the poll.
        if (waitMs > 0 && posted.empty()) {
            curl_multi_poll(m_multi, nullptr, 0, static_cast<int>(waitMs), nullptr);
            curl_multi_perform(m_multi, &running);
        }
        // Handlers may start and cancel transfers: work on a copy that holds them alive.
        auto transfers = m_transfers;
        for (const auto& transfer : transfers) {
            transfer->advanced();
        }
        deliverFinished();
    }
    for (auto& report : posted) {
        report();
    }
}

void NetLoop::deliverFinished() {
    int left = 0;
    std::vector<std::pair<std::shared_ptr<Transfer>, CURLcode>> done;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        auto found = std::find_if(m_transfers.begin(), m_transfers.end(),
                                  [&](const auto& t) { return t->handle() == message->easy_handle; });
        if (found != m_transfers.end()) {
            done.emplace_back(*found, message->data.result);
        }
    }
    // Removal waits until the messages are read, because it invalidates what
    // `curl_multi_info_read` returned. It precedes every `finished`, so handlers find the ended
    // transfers gone from `busy`; `done` keeps them alive.
    for (auto& [transfer, result] : done) {
        cancel(*transfer);
    }
    for (auto& [transfer, result] : done) {
        transfer->finished(result);
    }
}

} // namespace brisalm::net
