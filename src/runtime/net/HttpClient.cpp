/*
 * Runs each `get` as one `Download` handed to the loop. libcurl delivers the body through `write`
 * to `append`, which checks status, size cap and shared budget before storing a piece; `advanced`
 * reports progress, and `finished` picks the completion or the failure. A refusal while receiving
 * is kept in `m_refusal`, because the write callback can only tell libcurl to stop. Bytes charged
 * to the loop's budget are given back when the download ends or is destroyed.
 */
#include "runtime/net/HttpClient.h"

#include "runtime/net/CurlEasy.h"
#include "runtime/net/NetLoop.h"

#include <string>

namespace brisalm::net {

namespace {

// Larger than libcurl's 16 KiB: fewer, larger pieces for a large body.
constexpr long receiveBufferBytes = 512 * 1024;

bool successful(long status) {
    return status >= 200 && status <= 299;
}

std::string overBudget(std::uint64_t budget) {
    return "downloads in flight would pass their budget of " + std::to_string(budget) + " bytes";
}

// The directory of the system's trusted certificates, kept beside an extra CA file.
const char* systemCaPath() {
    // `capath` is null when libcurl was built without a default certificate directory.
    const auto* info = curl_version_info(CURLVERSION_NOW);
    return info->capath ? info->capath : "/etc/ssl/certs";
}

// One transfer with its handlers, body and share of the budget. libcurl keeps raw pointers to this
// object and its error buffer, so it must stay at one address while the handle lives; `get` makes
// it in a shared pointer for that.
class Download : public Transfer {
public:
    Download(const std::string& url, const HttpSettings& settings, DownloadHandlers handlers,
             std::weak_ptr<NetLoop> loop)
        : m_handlers(std::move(handlers)), m_maxBody(settings.maxBodyBytes),
          m_budget(settings.bodyBudgetBytes), m_loop(std::move(loop)), m_easy(curl_easy_init()) {
        if (m_easy) {
            configure(url, settings);
        }
    }
    // Covers a download destroyed before `finished` or `fail` ran; after either, nothing is left
    // to return.
    ~Download() override { giveBack(); }

    bool valid() const { return m_easy != nullptr; }
    void* handle() const override { return m_easy.get(); }

    // Bytes that arrived in this turn are reported once, after libcurl's work.
    void advanced() override {
        if (!m_body.empty() && m_body.size() != m_reportedBytes) {
            report();
        }
    }

    void finished(int result) override {
        long status = 0;
        curl_easy_getinfo(m_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        // Checked before `result`: a refused piece makes libcurl report a generic write error,
        // which would hide the real reason.
        if (!m_refusal.empty()) {
            fail(m_refusal);
            return;
        }
        if (result != CURLE_OK) {
            // The buffer stays empty when libcurl has no detailed message, so the general text for
            // the code stands in.
            fail(m_error[0] ? m_error : curl_easy_strerror(static_cast<CURLcode>(result)));
            return;
        }
        // An error response without a body never reaches `admitResponse`, so the status must be
        // tested here as well.
        if (!successful(status)) {
            fail(statusText(status));
            return;
        }
        // A report with all bytes comes before the completion, even for an empty body.
        if (!m_reported || m_reportedBytes != m_body.size()) {
            report();
        }
        // Given back before the handler runs, so a `get` made inside `complete` is not held up by
        // this body's charge.
        giveBack();
        // Moved to a local so that the handlers and what they capture are released on return, not
        // when the download is destroyed.
        auto handlers = std::move(m_handlers);
        if (handlers.complete) {
            handlers.complete(std::move(m_body));
        }
    }

    void fail(const std::string& cause) {
        giveBack();
        auto handlers = std::move(m_handlers);
        if (handlers.failed) {
            handlers.failed(cause);
        }
    }

private:
    static std::string statusText(long status) { return "HTTP " + std::to_string(status); }

    void configure(const std::string& url, const HttpSettings& settings) {
        CURL* h = m_easy.get();
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_error);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
        // Redirects have their own protocol list in libcurl, whose default also admits plain http.
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
        // Keeps libcurl from using signals for timeouts, since they act on the whole process and
        // are unsafe with several threads.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (settings.caFile) {
            // This option replaces libcurl's default CA bundle, so the system directory is named
            // explicitly next to it.
            curl_easy_setopt(h, CURLOPT_CAINFO, settings.caFile->c_str());
            curl_easy_setopt(h, CURLOPT_CAPATH, systemCaPath());
        }
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
        // There is no limit on total time: a long download may go on while it keeps above this
        // speed, and is aborted after staying below it for the set seconds.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, settings.lowSpeedBytesPerSecond);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, settings.lowSpeedSeconds);
        curl_easy_setopt(h, CURLOPT_BUFFERSIZE, receiveBufferBytes);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Download::write);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    }

    // The unnamed parameter is libcurl's item size, which is always 1. Returning fewer bytes than
    // were offered makes libcurl abort the transfer.
    static std::size_t write(char* data, std::size_t, std::size_t size, void* self) {
        return static_cast<Download*>(self)->append(data, size) ? size : 0;
    }

    // Takes the next piece of the body; false ends the transfer as failed, for the reason kept in
    // m_refusal.
    bool append(const char* data, std::size_t size) {
        if (m_body.empty() && !admitResponse()) {
            return false;
        }
        // Written as a subtraction so that it cannot overflow; the stored size never exceeds the
        // cap. With a cap of 100 and 90 stored, a piece of 11 is refused.
        if (size > m_maxBody - m_body.size()) {
            return refuse("body over " + std::to_string(m_maxBody) + " bytes");
        }
        if (!charge(m_body.size() + size)) {
            return false;
        }
        m_body.insert(m_body.end(), data, data + size);
        return true;
    }

    // At the first bytes of the final response: only a 2xx body is kept, and its buffer is
    // reserved from the announced length.
    bool admitResponse() {
        long status = 0;
        curl_easy_getinfo(m_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        if (!successful(status)) {
            return refuse(statusText(status));
        }
        m_announced = announcedLength();
        if (m_announced > m_maxBody) {
            return refuse("body of " + std::to_string(m_announced) + " bytes announced, over " +
                          std::to_string(m_maxBody));
        }
        // Charged before reserving, so a body that the budget refuses costs no allocation. Without
        // an announced length this charges and reserves nothing, and `append` pays piece by piece.
        if (!charge(m_announced)) {
            return false;
        }
        io::reserveBytes(m_body, m_announced);
        return true;
    }

    bool refuse(std::string why) {
        m_refusal = std::move(why);
        return false;
    }

    // Counts the body's bytes, up to `bytes` in all, against the loop's budget.
    bool charge(std::uint64_t bytes) {
        // `m_charged` is a running total, not a sum of pieces: after 1000 announced bytes are
        // charged, a first piece of 300 costs nothing more. With no announcement, pieces of 300
        // and 200 take 300, then 200.
        if (bytes <= m_charged) {
            return true;
        }
        auto loop = m_loop.lock();
        if (!loop || !loop->takeBodyBytes(bytes - m_charged, m_budget)) {
            return refuse(overBudget(m_budget));
        }
        // Raised only after the loop has granted the bytes, so `giveBack` returns exactly what was
        // taken.
        m_charged = bytes;
        return true;
    }

    void giveBack() {
        if (auto loop = m_loop.lock()) {
            loop->giveBodyBytes(m_charged);
        }
        // Zeroing makes a repeated call harmless; the destructor calls this again after a normal
        // end.
        m_charged = 0;
    }

    std::uint64_t announcedLength() const {
        curl_off_t length = -1;
        curl_easy_getinfo(m_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // libcurl gives -1 for an unknown length; it becomes 0 before the conversion to unsigned.
        return length > 0 ? static_cast<std::uint64_t>(length) : 0;
    }

    void report() {
        if (!m_handlers.progress) {
            return;
        }
        // Without any bytes `admitResponse` has not run, so the announced length is still to be
        // read.
        if (m_body.empty()) {
            m_announced = announcedLength();
        }
        m_reported = true;
        m_reportedBytes = m_body.size();
        m_handlers.progress(m_reportedBytes, m_announced);
    }

    DownloadHandlers m_handlers;
    std::uint64_t m_maxBody;
    std::uint64_t m_budget;
    // Weak because the loop holds its downloads; a shared pointer back would keep both alive.
    std::weak_ptr<NetLoop> m_loop;
    CurlEasy m_easy;
    char m_error[CURL_ERROR_SIZE] = {};
    std::string m_refusal;
    io::Bytes m_body;
    std::uint64_t m_charged = 0;
    std::uint64_t m_announced = 0;
    // Tells a report of 0 bytes from no report at all, which `m_reportedBytes` alone cannot.
    bool m_reported = false;
    std::uint64_t m_reportedBytes = 0;
};

} // namespace

HttpClient::HttpClient(std::shared_ptr<NetLoop> loop, HttpSettings settings)
    : m_loop(std::move(loop)), m_settings(std::move(settings)) {}

void HttpClient::get(const std::string& url, DownloadHandlers handlers) {
    auto download = std::make_shared<Download>(url, m_settings, std::move(handlers), m_loop);
    // A budget spent already fails the download at once, before a connection is made.
    const bool spent = m_loop->bodyBytes() >= m_settings.bodyBudgetBytes;
    if (!spent && download->valid() && m_loop->start(download)) {
        return;
    }
    std::string cause = spent ? overBudget(m_settings.bodyBudgetBytes) : "the transfer could not start";
    // The posted task shares ownership of the download, which no one else may hold once `get`
    // returns, and so keeps the handlers alive until `fail` has called them.
    m_loop->post([download, cause = std::move(cause)] { download->fail(cause); });
}

} // namespace brisalm::net
