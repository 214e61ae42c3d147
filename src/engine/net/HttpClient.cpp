/*
 * Runs GET requests on detached worker threads with libcurl and delivers each answer through the
 * main-thread queue. Get checks the URL, then Perform does the blocking transfer on the worker and
 * a posted task calls HttpCall::Finish. The worker holds only a weak reference, so dropping the
 * call discards its answer without stopping the transfer. A call ends once: by its answer, a
 * refusal, Abandon or a deadline, and that deadline is noticed only when CheckDeadline is called.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

// curl's own time limit ends a slow request; the deadline on the main thread is a little later so
// that curl's clearer message normally wins, and only a transfer that hangs past it is cut off.
constexpr double kDeadlineGraceSeconds = 0.25;

// Counts calls that have not ended, not running transfers: after Abandon the worker may still be
// busy while the count has already dropped.
std::atomic<int> gInFlight{0};

// A steady clock, so changes to the system time neither shorten nor stretch a deadline.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void GlobalInit() {
    static std::once_flag once;
    // Get reaches this through the URL check before it starts a worker, so curl is set up before
    // any transfer thread uses it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which plain char can produce for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Scheme and host as curl itself will read the URL, so the check and the request cannot disagree.
bool SplitUrl(const std::string& url, std::string& scheme, std::string& host, std::string& normalized) {
    GlobalInit();
    CURLU* handle = curl_url();
    if (!handle) return false;
    // With no flags set, curl does not guess a missing scheme, so "example.com/x" fails here.
    bool ok = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    if (ok && curl_url_get(handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        scheme = Lower(part);
        curl_free(part);
    } else {
        ok = false;
    }
    if (ok && curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = Lower(part);
        curl_free(part);
    } else {
        ok = false;
    }
    if (ok && curl_url_get(handle, CURLUPART_URL, &part, 0) == CURLUE_OK) {
        normalized = part;
        curl_free(part);
    } else {
        ok = false;
    }
    curl_url_cleanup(handle);
    // curl returns IPv6 hosts in brackets; "[::1]" becomes "::1", the form IsLoopback compares
    // with.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return ok;
}

// Strict dotted quad 127.a.b.c; shorthand forms such as "127.1" are not accepted.
bool IsLoopbackV4(const std::string& host) {
    int parts = 0;
    size_t at = 0;
    while (at <= host.size()) {
        size_t end = host.find('.', at);
        if (end == std::string::npos) end = host.size();
        std::string piece = host.substr(at, end - at);
        // Three digits at most keep stoi from overflowing. The empty check also rejects doubled
        // and trailing dots.
        if (piece.empty() || piece.size() > 3 || !std::all_of(piece.begin(), piece.end(), ::isdigit))
            return false;
        int value = std::stoi(piece);
        if (value > 255 || (parts == 0 && value != 127)) return false;
        ++parts;
        at = end + 1;
        if (end == host.size()) break;
    }
    return parts == 4;
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || IsLoopbackV4(host);
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    // Returning fewer bytes than were offered makes curl stop with CURLE_WRITE_ERROR, which
    // Perform turns into the size message. A body of exactly the limit still fits.
    if (body->size() + size * count > HttpClient::kMaxBodyBytes) return 0;
    body->append(data, size * count);
    return size * count;
}

HttpResponse Perform(const HttpRequest& request, const std::string& url, bool loopback) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the HTTP client could not start";
        return response;
    }
    curl_slist* headers = nullptr;
    // curl copies each header string, so the temporary may go; the list itself must live until the
    // transfer is over.
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // The floor of 50 ms also keeps the value from reaching 0, which curl takes as no time limit.
    const long timeoutMs = long(std::max(0.05, request.timeoutSeconds) * 1000.0);
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Keeps curl from using signals for timeouts, which is unsafe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could leave the checked host
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    // Goes straight to the local machine even if a proxy is configured, so plain http is not sent
    // out through one.
    if (loopback) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        // curl may leave the buffer empty, so its generic text for the code is the fallback.
        response.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
        if (code == CURLE_OPERATION_TIMEDOUT) response.error = "timed out: " + response.error;
        if (code == CURLE_WRITE_ERROR)
            response.error = "the answer is larger than " + std::to_string(HttpClient::kMaxBodyBytes >> 20) +
                             " MB; it is not taken";
    } else if (response.status < 200 || response.status >= 300) {
        // Redirects end here too, as they are not followed: a 302 gives "HTTP 302" with its body
        // kept.
        response.error = "HTTP " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace

HttpCall::~HttpCall() {
    // A call dropped before it ended gives back its place in the count; an ended one did so in
    // Finish.
    if (!mDone) gInFlight.fetch_sub(1);
}

void HttpCall::Finish(HttpResponse response) {
    // The first ending wins. An answer arriving after Abandon changes nothing, and the count is
    // not lowered twice.
    if (mDone) return;
    mDone = true;
    mResponse = std::move(response);
    gInFlight.fetch_sub(1);
}

void HttpCall::Abandon() {
    HttpResponse response;
    response.error = "timed out";
    Finish(std::move(response));
}

bool HttpCall::CheckDeadline() {
    if (!mDone && SteadySeconds() >= mDeadline) Abandon();
    return mDone;
}

std::shared_ptr<HttpCall> HttpClient::Get(HttpRequest request) {
    auto call = std::make_shared<HttpCall>();
    gInFlight.fetch_add(1);
    // Uses the same 50 ms floor as Perform plus the grace: a 5 s timeout gives curl 5 s and the
    // call 5.25 s.
    call->mDeadline = SteadySeconds() + std::max(0.05, request.timeoutSeconds) + kDeadlineGraceSeconds;
    std::string scheme, host, url, why;
    // The second split supplies the host and the URL as curl normalized it, and that URL is the
    // one requested.
    if (!IsAllowedUrl(request.url, &why) || !SplitUrl(request.url, scheme, host, url)) {
        HttpResponse refused;
        refused.error = "refused: " + (why.empty() ? std::string("not a usable URL") : why);
        call->Finish(std::move(refused));
        return call;
    }
    const bool loopback = IsLoopback(host);
    // A shared pointer here would keep a dropped call alive, and in the count, until its transfer
    // ended.
    std::weak_ptr<HttpCall> weak = call;
    std::thread([request = std::move(request), url, loopback, weak] {
        HttpResponse response = Perform(request, url, loopback);
        MainThreadQueue::Instance().Post([weak, response = std::move(response)]() mutable {
            if (auto alive = weak.lock()) alive->Finish(std::move(response));  // late answers are dropped
        });
    }).detach();
    return call;
}

bool HttpClient::IsAllowedUrl(const std::string& url, std::string* why) {
    std::string scheme, host, normalized;
    if (!SplitUrl(url, scheme, host, normalized)) {
        if (why) *why = "not a usable URL";
        return false;
    }
    if (scheme == "https") return true;
    if (scheme == "http" && IsLoopback(host)) return true;
    // The reason is for people to read; callers that need just the verdict may pass null.
    if (why)
        *why = scheme == "http" ? "plain http is only used for a loopback address, not " + host
                                : "the scheme " + scheme + " is not fetched";
    return false;
}

std::string HttpClient::HostOf(const std::string& url) {
    std::string scheme, host, normalized;
    return SplitUrl(url, scheme, host, normalized) ? host : std::string();
}

std::string HttpClient::PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Works on bytes, not characters: a space becomes "%20" and a UTF-8 "é" (C3 A9) becomes
    // "%C3%A9". The unsigned type keeps the shift below within 0 to 15.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int HttpClient::InFlight() {
    return gInFlight.load();
}

}  // namespace engine
