#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What a GET came back with. `ok` is true only for a transferred answer with a 2xx status.
struct HttpResponse {
    bool ok = false;
    long status = 0;    // HTTP status, 0 when no answer arrived
    std::string body;   // the answer's body, also for error statuses
    std::string error;  // why it failed: transport error, "HTTP 404", "timed out", "refused: …"
};

struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 5.0;  // the whole request, connect included
};

// One request in flight. It runs on a worker thread; its answer is handed to the main thread through
// the main-thread queue, so Done() and Response() change only between frames. Abandon() (or the
// wall-clock deadline passing) makes the call end as timed out; an answer that arrives later is
// discarded.
class HttpCall {
public:
    HttpCall() = default;
    ~HttpCall();
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;

    bool Done() const { return mDone; }
    const HttpResponse& Response() const { return mResponse; }
    // Ends the call now as "timed out" unless it has already ended.
    void Abandon();
    // Ends the call as timed out when its wall-clock deadline has passed; returns Done().
    bool CheckDeadline();

private:
    friend class HttpClient;
    void Finish(HttpResponse response);
    bool mDone = false;
    HttpResponse mResponse;
    double mDeadline = 0.0;  // steady-clock seconds
};

class HttpClient {
public:
    // The largest answer body taken; a longer one fails the request. Nothing fetched comes near it.
    static constexpr size_t kMaxBodyBytes = size_t{8} << 20;

    // Starts a GET off the main thread. A URL that is not allowed (see IsAllowedUrl) is refused
    // before any request: the call is done at once with the reason.
    static std::shared_ptr<HttpCall> Get(HttpRequest request);

    // https to any host; plain http only to a loopback address (127.0.0.0/8, ::1, "localhost"), so
    // nothing travels in the clear over a real network. Fills `why` when refused.
    static bool IsAllowedUrl(const std::string& url, std::string* why = nullptr);

    // The host part of an http(s) URL, lower-cased, without port or brackets; empty when unparsable.
    static std::string HostOf(const std::string& url);

    // Every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) as %XX.
    static std::string PercentEncode(const std::string& text);

    // Requests started and not yet ended (for the headless real-time hold and for tests).
    static int InFlight();
};

}  // namespace engine
