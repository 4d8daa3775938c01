// A libcurl easy handle, owned by the one transfer that made it and cleaned up with it.
#pragma once

#include <curl/curl.h>
#include <memory>

namespace brisalm::net {

struct CurlEasyDelete {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDelete>;

} // namespace brisalm::net
