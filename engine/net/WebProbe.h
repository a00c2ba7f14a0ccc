#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How one request to a web address ended.
enum class WebOutcome {
    Success,           // an answer with a success or redirect status
    ErrorStatus,       // the server answered with an error status (4xx, 5xx)
    DataError,         // the connection worked but the answer could not be processed
    ConnectionFailed,  // no connection: refused, unreachable, name not resolved, timed out
};

struct WebProbeResult {
    WebOutcome outcome = WebOutcome::ConnectionFailed;
    long status = 0;     // the HTTP status; 0 without an answer
    double seconds = 0;  // wall time the request took, on a monotonic clock
    std::string error;   // the transfer library's message when it failed
};

// Lightweight requests that tell whether an address can be reached. Only http and https
// addresses are sent; nothing is uploaded and the body of an answer is never kept.
class WebProbe {
public:
    enum class Method { Get, Head };

    // Blocks the calling thread until the request ends or `timeoutMs` has passed. Never throws:
    // every failure, an address that is not http or https included, is told by the result.
    static WebProbeResult Request(const std::string& url, Method method, long timeoutMs);

    // Requests sent one after the other on a worker thread, so that the main loop never waits;
    // poll `ready()` once a frame. With `stopAtFailure` the series ends after the first request
    // that does not succeed. The worker holds its own share of the returned state, so the
    // caller may drop its share at any time; the requests then finish unseen.
    class Pending {
    public:
        virtual ~Pending() = default;
        virtual bool ready() const = 0;
        // A copy of the finished requests in order, safe to take from any thread; complete
        // once ready.
        virtual std::vector<WebProbeResult> results() const = 0;
    };
    static std::shared_ptr<Pending> Launch(std::vector<std::string> urls, Method method, long timeoutMs,
                                           bool stopAtFailure);

    static bool IsWebAddress(const std::string& url);
};

}  // namespace engine
