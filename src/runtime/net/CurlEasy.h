// A libcurl easy handle owned by one transfer, with the options every request of the runtime
// shares: no signals, no proxy from the environment's guesswork beyond libcurl's own.
#pragma once

#include <curl/curl.h>
#include <memory>

namespace brisalm::net {

struct CurlEasyDelete {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDelete>;

} // namespace brisalm::net
