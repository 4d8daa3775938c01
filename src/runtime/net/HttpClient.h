// HttpClient: HTTPS GETs on the run's NetLoop, each body kept whole in memory.
//
// Only https is spoken, also after a redirect; certificates are verified against the system's
// store plus the settings' CA file. A request has no query of its own, no extra header, no
// credentials and no body. Reports come through the loop, never from inside `get`:
// `progress(received, announced)` while bytes arrive (announced is 0 when the response announces
// no length), then, once the body is whole, a report with all bytes received and `complete`
// with the body. A status outside 2xx, any transport or TLS error, a low-speed stall, a body past
// the settings' cap, bodies in flight past the loop's shared budget: `failed` with a short phrase
// for the cause ("HTTP 500", libcurl's message), and never `complete`. The body is one buffer,
// reserved from the announced length and handed over without a copy.
//
// Ownership: the loop holds each request and its handlers until the request has ended and its
// last handler has returned, whatever becomes of the client or the caller; there is no cancel.
#pragma once

#include "runtime/io/FileReader.h"
#include "runtime/net/Network.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace brisalm::net {

struct DownloadHandlers {
    std::function<void(std::uint64_t received, std::uint64_t announced)> progress;
    std::function<void(io::Bytes&& body)> complete;
    std::function<void(const std::string& cause)> failed;
};

class HttpClient {
public:
    HttpClient(std::shared_ptr<NetLoop> loop, HttpSettings settings);

    void get(const std::string& url, DownloadHandlers handlers);

private:
    std::shared_ptr<NetLoop> m_loop;
    HttpSettings m_settings;
};

} // namespace brisalm::net
