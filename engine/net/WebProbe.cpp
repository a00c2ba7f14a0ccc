/*
 * Sends small HTTP requests through libcurl and sorts each ending into one of four outcomes.
 * Request does the whole job on the calling thread; Launch runs it over a list of addresses on a
 * detached thread and hands back a shared object to poll. That object is the only state the two
 * threads share, with a mutex on its results and an atomic flag for the end.
 */
#include "engine/net/WebProbe.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace engine {

namespace {

void InitialiseTransfers() {
    static std::once_flag once;
    // call_once lets concurrent first requests wait for a single global initialisation.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The body is not wanted: a GET only shows that the answer starts arriving.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

WebOutcome OutcomeOf(CURLcode code, long status) {
    // Redirects are not followed, so a 301 counts as Success while a 404 is an ErrorStatus.
    if (code == CURLE_OK) return status >= 400 ? WebOutcome::ErrorStatus : WebOutcome::Success;
    switch (code) {
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SEND_ERROR:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return WebOutcome::ConnectionFailed;
        // A transfer that breaks after a 200 arrived is a DataError; the codes listed above give
        // ConnectionFailed whatever the status, so a timeout halfway through a body does too.
        default: return status > 0 ? WebOutcome::DataError : WebOutcome::ConnectionFailed;
    }
}

class PendingRequests final : public WebProbe::Pending {
public:
    // Pairs with the release store in Finish: a caller that sees true also sees the last result
    // added.
    bool ready() const override { return ready_.load(std::memory_order_acquire); }
    std::vector<WebProbeResult> results() const override {
        std::lock_guard lock(mutex_);
        return results_;
    }

    void Add(WebProbeResult result) {
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
    }
    void Finish() { ready_.store(true, std::memory_order_release); }

private:
    mutable std::mutex mutex_;
    std::vector<WebProbeResult> results_;
    std::atomic<bool> ready_{false};
};

}  // namespace

bool WebProbe::IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

WebProbeResult WebProbe::Request(const std::string& url, Method method, long timeoutMs) {
    WebProbeResult result;
    const auto start = std::chrono::steady_clock::now();
    // Used by each return, so refused addresses get a duration as well.
    const auto finish = [&] {
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return result;
    };
    if (!IsWebAddress(url)) {
        result.error = "not an http or https address";
        return finish();
    }
    InitialiseTransfers();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "the transfer library could not start a request";
        return finish();
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // safe off the main thread
    // The overall limit includes connecting; libcurl takes 0 as no overall limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOBODY, method == Method::Head ? 1L : 0L);
    // DiscardBody must report the full size, because libcurl aborts the transfer on any other
    // count.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DiscardBody);
    // Starts empty so that message[0] shows whether libcurl wrote a text; it must outlive the
    // handle.
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);
    result.outcome = OutcomeOf(code, result.status);
    if (code != CURLE_OK) result.error = message[0] ? message : curl_easy_strerror(code);
    return finish();
}

std::shared_ptr<WebProbe::Pending> WebProbe::Launch(std::vector<std::string> urls, Method method, long timeoutMs,
                                                    bool stopAtFailure) {
    InitialiseTransfers();
    auto pending = std::make_shared<PendingRequests>();
    // Detached: a request that outlives the game ends with the process, and never holds up a
    // quit; the shared state keeps what it writes alive.
    std::thread([pending, urls = std::move(urls), method, timeoutMs, stopAtFailure] {
        for (const std::string& url : urls) {
            WebProbeResult r = Request(url, method, timeoutMs);
            const bool failed = r.outcome != WebOutcome::Success;
            // Added before the break, so a failure that ends the series is the last result.
            pending->Add(std::move(r));
            if (failed && stopAtFailure) break;
        }
        pending->Finish();
    }).detach();
    return pending;
}

}  // namespace engine
