/*
 * Downloads the ad configuration, picks the block of it that applies to this player, and answers
 * typed look-ups from it. Launch options are read first, because their query takes part in the
 * choice; the download then replaces the built-in document, ChooseBlock names a block, and adConf
 * receives a copy of it. The getConfig family reads the whole document and the getAdConfig family
 * reads that block, both falling back to the caller's default. The routines poll their HTTP calls
 * once a frame, so the game keeps running meanwhile. Separate routines send the attribution
 * callback and load the common and area files.
 */
#include "adplatform/RemoteConfig.h"

#include <json/writer.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "adplatform/AdDocument.h"
#include "adplatform/AdapterBase.h"
#include "adplatform/LogPrivacy.h"
#include "adplatform/PlatformConfig.h"
#include "engine/core/App.h"
#include "engine/core/GameClock.h"
#include "engine/core/Teardown.h"
#include "engine/core/WallClock.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/JsonAsset.h"
#include "framework/format/Utf8Text.h"
#include "framework/log/OrnLog.h"

namespace Kestrel {

namespace {

constexpr const char* kClass = "RemoteConfig";

void LogInfo(const std::string& text) {
    engine::Log::Write(engine::LogLevel::Info, text);
}
void LogError(const std::string& text) {
    engine::Log::Write(engine::LogLevel::Error, text);
}

// Hands back a call that may still be running. The routines below poll CheckDeadline once a frame
// and read Response only after it has returned true.
std::shared_ptr<engine::HttpCall> Get(const std::string& url, bool textHeader) {
    engine::HttpRequest request;
    request.url = url;
    if (textHeader) request.headers.emplace_back("Content-Type", "text/plain");
    request.timeoutSeconds = RemoteConfig::RequestTimeoutSeconds;
    return engine::HttpClient::Get(std::move(request));
}

std::string JoinUrl(std::string base, const std::string& path) {
    // Drops trailing slashes so that a path with a leading slash joins cleanly: "host//" and
    // "/api" give "host/api".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + path;
}

std::string JsonText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

void LogWrongType(const std::string& where, const std::string& key, const char* wanted) {
    OrnLog::LogError(kClass, where, "\"" + key + "\"", "is not", wanted, "; the default is used");
}

}  // namespace

// Accepts whole numbers in any of three spellings and leaves out untouched when it returns false.
// So 4, 4.0 and " 4 " all give 4, while 4.5, "4px" and 3000000000 are refused.
bool ReadConfigInt(const Json::Value& value, int32_t& out) {
    if (value.isInt()) {
        out = value.asInt();
        return true;
    }
    if (value.isDouble()) {
        double d = value.asDouble();
        // The range is checked before the cast because converting an out-of-range double to
        // int32_t is undefined. Integers too big for isInt also arrive here, since JsonCpp counts
        // them as doubles too.
        if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int32_t>::min() &&
            d <= std::numeric_limits<int32_t>::max()) {
            out = int32_t(d);
            return true;
        }
        return false;
    }
    if (value.isString()) {
        std::string text = value.asString();
        size_t begin = text.find_first_not_of(" \t");
        size_t end = text.find_last_not_of(" \t");
        if (begin == std::string::npos) return false;
        int32_t parsed = 0;
        auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end + 1, parsed);
        // The parse must end exactly at the last non-blank character, which refuses "12 3"; a
        // number too large for int32_t is reported through ec.
        if (ec != std::errc() || ptr != text.data() + end + 1) return false;
        out = parsed;
        return true;
    }
    return false;
}

// Text is matched against four exact spellings and never read as a number: the number 1 gives
// true, but the text "1" is refused. As in ReadConfigInt, out keeps its value on failure.
bool ReadConfigBool(const Json::Value& value, bool& out) {
    if (value.isBool()) {
        out = value.asBool();
        return true;
    }
    if (value.isString()) {
        std::string text = value.asString();
        if (text == "true" || text == "True")
            out = true;
        else if (text == "false" || text == "False")
            out = false;
        else
            return false;
        return true;
    }
    int32_t number = 0;
    if (ReadConfigInt(value, number)) {
        out = number != 0;
        return true;
    }
    return false;
}

bool ReadConfigString(const Json::Value& value, std::string& out) {
    if (value.isString()) {
        out = value.asString();
        return true;
    }
    if (value.isNumeric() || value.isBool()) {
        // Numbers and booleans take their JSON spelling, so 3 becomes "3" and true becomes "true".
        // Null, lists and objects are refused.
        out = JsonText(value);
        return true;
    }
    return false;
}

RemoteConfig* RemoteConfig::Instance() {
    // Made on first use; the game's end deletes it, with the document and the launch query it read.
    static RemoteConfig* instance = nullptr;
    if (!instance) {
        instance = new RemoteConfig();
        // The pointer is reset along with the delete, so a call after teardown makes a new object
        // instead of returning a freed one.
        engine::Teardown::Add("RemoteConfig", [] {
            delete instance;
            instance = nullptr;
        });
    }
    return instance;
}

// Starts from the built-in document, so look-ups work before any download. Settings fill only
// addresses that are still empty and a timeout that is not positive; values set earlier win.
RemoteConfig::RemoteConfig() : config(BuiltInDocument()) {
    const PlatformConfig& settings = PlatformConfig::instance();
    if (ConfigUrl.empty()) ConfigUrl = settings.ConfigUrl;
    if (OperatorServerUrl.empty()) OperatorServerUrl = settings.PrivacyPageHost;
    if (AttributionServerUrl.empty()) AttributionServerUrl = settings.AttributionServerUrl;
    if (RequestTimeoutSeconds <= 0.0) RequestTimeoutSeconds = settings.ConfigTimeoutSeconds;
}

// Cuts from "#" to the end of the line. The line breaks themselves are kept, so a line number in a
// later parse error still fits the downloaded text.
std::string RemoteConfig::StripComments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inComment = false;
    for (char c : text) {
        if (c == '\n' || c == '\r')
            inComment = false;
        else if (c == '#')
            inComment = true;
        if (!inComment) out += c;
    }
    return out;
}

RemoteConfig::DocumentKind RemoteConfig::ParseDocument(const std::string& text, Json::Value& out,
                                                       std::string& error) {
    Json::Value parsed;
    // On a parse failure out is left alone. A list or a plain value still lands in out with
    // NotObject, so callers that need an object must test for Object, not merely for something
    // other than Unparsable.
    if (!engine::TryParseJson(text, parsed, error)) return DocumentKind::Unparsable;
    out = std::move(parsed);
    return out.isObject() ? DocumentKind::Object : DocumentKind::NotObject;
}

Json::Value RemoteConfig::BuiltInDocument() {
    Json::Value doc;
    std::string error;
    if (ParseDocument(BuiltInDocumentText(), doc, error) != DocumentKind::Object) {
        OrnLog::LogError(kClass, "the built-in document does not read:", error);
        return Json::Value(Json::objectValue);
    }
    return doc;
}

// Returns a copy, and an empty object when the name is empty, absent or not an object, so the
// getters then find no key and give their defaults.
Json::Value RemoteConfig::BlockOf(const Json::Value& document, const std::string& name) {
    if (document.isObject() && !name.empty() && document.isMember(name)) {
        const Json::Value& block = document[name];
        if (block.isObject()) return block;
        OrnLog::LogError(kClass, "the block", "\"" + name + "\"", "is not an object; no ad strategy applies");
    }
    return Json::Value(Json::objectValue);
}

// The first match wins: check version, test version, the launch query, then the general mode. The
// first two lead to fixed block names; the other two take the name from the document, and it can
// be empty.
RemoteConfig::BlockChoice RemoteConfig::ChooseBlock(const Json::Value& document,
                                                    const std::string& versionName,
                                                    const std::optional<Json::Value>& query) {
    auto text = [&](const char* key) {
        std::string value;
        if (!document.isObject() || !document.isMember(key)) return value;
        if (!ReadConfigString(document[key], value)) LogWrongType("document", key, "a text");
        return value;
    };
    // A missing or unreadable version compares as -1 and so never matches. Missing parts count as
    // 0, so "1.2" matches version "1.2.0".
    if (CompareVersion(text("Check_version"), versionName) == 0) return {"ADMode_Check", "check"};
    if (CompareVersion(text("Test_version"), versionName) == 0) return {"ADMode_Test", "test"};
    // Presence of the key is enough; its value is not looked at.
    if (query && query->isObject() && query->isMember("mailiang"))
        return {text("ADModeMaiLiang"), "mailiang"};
    return {text("ADMode"), "ADMode"};
}

// Turns the finished download into config, mBlock and adConf. A failed or too large download keeps
// the current document and uses its ADMode_Normal block without going through ChooseBlock. Text
// that does not parse also keeps the document, but the block is then chosen in the usual way.
void RemoteConfig::ApplyConfigAnswer(const engine::HttpResponse& response, const std::string& versionName) {
    AdDocumentReading reading;
    if (response.ok) reading = ReadAdDocument(response.body);
    if (!response.ok || reading.outcome == AdDocumentReading::Outcome::TooLarge) {
        LogError("conf Error:" + ValidUtf8(response.ok ? reading.error : response.error));
        mBlock = {"ADMode_Normal", "fetch failed"};
        adConf = BlockOf(config, mBlock.name);
    } else {
        if (reading.invalidUtf8 > 0)
            OrnLog::LogError(kClass, "the document holds", reading.invalidUtf8,
                             "bytes that are not UTF-8, the first at byte", reading.firstInvalid,
                             "; each reads as U+FFFD");
        switch (reading.outcome) {
            case AdDocumentReading::Outcome::Unparsable:
                LogError("conf Error:" + reading.error);  // the current document stays
                break;
            case AdDocumentReading::Outcome::NotObject:
                LogError("conf Error:the document is not a JSON object; the defaults apply");
                // Unlike unparsable text, valid JSON of the wrong kind empties the document, so
                // the getters return their defaults.
                config = Json::Value(Json::objectValue);
                break;
            case AdDocumentReading::Outcome::Object:
                config = std::move(reading.document);
                break;
            case AdDocumentReading::Outcome::TooLarge:
                break;
        }
        // Has to follow the switch, because the versions and the mode names are read from the
        // document just taken over.
        mBlock = ChooseBlock(config, versionName, query);
        adConf = BlockOf(config, mBlock.name);
        if (!config.isObject() || mBlock.name.empty() || !config.isMember(mBlock.name))
            OrnLog::LogWarning(kClass, "the chosen block", "\"" + mBlock.name + "\"",
                               "is not in the document: no ad strategy applies to any player");
    }
    // Set after failures too: it says that an answer has been dealt with, not that the download
    // succeeded.
    mConfigDone = true;
    LogInfo("ad-mode block: " + (mBlock.name.empty() ? std::string("none") : mBlock.name) + " (" +
            mBlock.reason + ")");
}

// Text that is not an object, or has no "query" member, leaves an earlier query in place; a query
// that is not an object clears it.
void RemoteConfig::ReadLaunchOptions(const std::string& text) {
    LogInfo("LaunchOptions string:" + PrivateText(text));
    Json::Value options;
    std::string error;
    if (ParseDocument(text, options, error) != DocumentKind::Object) {
        OrnLog::LogError(kClass, "the launch parameters are not a JSON object; they are ignored");
        return;
    }
    if (!options.isMember("query")) return;
    const Json::Value& q = options["query"];
    if (q.isObject())
        query = q;
    else
        query.reset();
    LogInfo("启动参数query:" + PrivateText(query ? JsonText(*query) : std::string("null")));
}

engine::Routine RemoteConfig::initConfig(AdapterBase& adapter) {
    LogError("当前游戏版本号:" + adapter.config().VersionName);
    // Must come before the request, since ChooseBlock looks at the query when the answer is
    // applied.
    ReadLaunchOptions(adapter.getLaunchOptions());
    co_await requestADConfig(adapter);
}

// The adapter is used again after the waits, so it must outlive the routine. The hold sits in its
// own block so that it ends before the extra wait for a timed-out call, and the answer is applied
// only after that wait.
engine::Routine RemoteConfig::requestADConfig(AdapterBase& adapter) {
    std::shared_ptr<engine::HttpCall> call;
    {
        // A headless run keeps to the wall clock while the fetch is out; released however the
        // routine ends.
        engine::RealTimeHold hold;
        call = Get(adapter.getConfigUrl(), true);
        while (!call->CheckDeadline())
            co_await engine::WaitForNextFrame{};
    }
    // A run on the frames' clock waited for the answer without playing on (App::SetOutsideWork); a
    // server that did not answer in time costs it the wait a phone would have sat through.
    if (engine::GameClock::FollowsFrames() && call->Response().error.rfind("timed out", 0) == 0)
        co_await engine::WaitForSeconds(RequestTimeoutSeconds);
    ApplyConfigAnswer(call->Response(), adapter.config().VersionName);
}

std::string RemoteConfig::TrackCallbackUrl(const std::string& clickId, int32_t type, int64_t utcMillis) {
    // The click id comes from the launch query, so it is percent-encoded; a "&" in it would
    // otherwise start a new parameter.
    return JoinUrl(AttributionServerUrl,
                   "/callback/appapi?uctrackid=" + engine::HttpClient::PercentEncode(clickId) +
                       "&type=" + std::to_string(type) + "&event_time=" + std::to_string(utcMillis));
}

// Reports an event for a player whose launch query carries a click id. It first asks the operator
// server for a count and sends the callback only when that count is a multiple of the block's
// TrackPlayerCount. A failed request, an unreadable answer or a count that does not qualify ends
// the routine without a retry.
engine::Routine RemoteConfig::trackUCEvent(int32_t type) {
    if (!query || !query->isObject() || !query->isMember("uctrackid")) {
        LogError("当前用户来源不是UC");
        co_return;
    }
    const Json::Value& idValue = (*query)["uctrackid"];
    // Copied as text before the first wait, so a later change to query cannot affect it. An id
    // given as a number takes its JSON spelling.
    const std::string clickId = idValue.isString() ? idValue.asString() : JsonText(idValue);

    auto count = Get(JoinUrl(OperatorServerUrl, "/api/launchEventUctrackCount"), false);
    while (!count->CheckDeadline())
        co_await engine::WaitForNextFrame{};
    if (!count->Response().ok) {
        LogError("请求失败：" + count->Response().error);
        co_return;
    }
    LogInfo("响应内容:" + PrivateText(ValidUtf8(count->Response().body)));
    Json::Value answer;
    std::string error;
    int32_t players = 0;
    if (ParseDocument(count->Response().body, answer, error) != DocumentKind::Object ||
        !answer.isMember("uctrack_count"))
        co_return;
    if (!ReadConfigInt(answer["uctrack_count"], players)) {
        OrnLog::LogError(kClass, "uctrack_count is not a whole number");
        co_return;
    }
    // With the default of 4, counts of 0, 4 and 8 send the callback and 9 does not. The divisor
    // comes from the ad block, so it is the default until a block holding the key has been
    // applied.
    const int32_t divisor = getAdConfig("TrackPlayerCount", int32_t(4));
    // An exact multiple: with 0 only a count of 0 qualifies (and -1 divides all, without overflow).
    const bool multiple = divisor == 0 ? players == 0 : divisor == -1 || players % divisor == 0;
    if (!multiple) co_return;

    const auto millis = int64_t(std::llround(engine::WallClock::NowSeconds() * 1000.0));
    const std::string url = TrackCallbackUrl(clickId, type, millis);
    LogInfo("trackUCEvent url:" + PrivateText(url));
    auto callback = Get(url, false);
    while (!callback->CheckDeadline())
        co_await engine::WaitForNextFrame{};
    if (callback->Response().ok)
        LogInfo("响应内容:" + PrivateText(ValidUtf8(callback->Response().body)));
    else
        LogError("请求失败：" + callback->Response().error);
}

// Loads the common file that getCurArea depends on. Any failure leaves commonConf as it was.
engine::Routine RemoteConfig::requestCommonConfig(AdapterBase& adapter) {
    auto call = Get(adapter.getCommonUrl(), true);
    while (!call->CheckDeadline())
        co_await engine::WaitForNextFrame{};
    if (!call->Response().ok) {
        LogError("commonConf Error:" + call->Response().error);
        co_return;
    }
    Json::Value doc;
    std::string error;
    // Only unparsable text is refused here, so commonConf may hold something other than an object;
    // getCurArea checks for that itself.
    if (ParseDocument(StripComments(call->Response().body), doc, error) == DocumentKind::Unparsable) {
        LogError("commonConf Error:" + error);
        co_return;
    }
    commonConf = std::move(doc);
}

// Needs requestCommonConfig to have stored a document with a "searchAddress"; without one it ends
// silently and areaConfig stays unchanged.
engine::Routine RemoteConfig::getCurArea() {
    if (!commonConf || !commonConf->isObject() || !commonConf->isMember("searchAddress")) co_return;
    std::string address;
    if (!ReadConfigString((*commonConf)["searchAddress"], address)) co_return;
    // The address comes from a downloaded file: only the configured file server is asked.
    const std::string host = engine::HttpClient::HostOf(address);
    // The test for an empty host matters because two addresses without a host would otherwise
    // compare as equal.
    if (host.empty() || host != engine::HttpClient::HostOf(ConfigUrl)) {
        LogError("areaConfig Error:the look-up address is not on the configuration server");
        co_return;
    }
    auto call = Get(address, true);
    while (!call->CheckDeadline())
        co_await engine::WaitForNextFrame{};
    if (!call->Response().ok) {
        LogError("areaConfig Error:" + call->Response().error);
        co_return;
    }
    Json::Value doc;
    std::string error;
    if (ParseDocument(StripComments(call->Response().body), doc, error) == DocumentKind::Unparsable) {
        LogError("areaConfig Error:" + error);
        co_return;
    }
    areaConfig = std::move(doc);
}

namespace {
// Null means the key is absent, which keeps that case apart from a key holding JSON null. The
// pointer leads into the object passed in and is good only while that object is unchanged.
const Json::Value* Member(const Json::Value& object, const std::string& key) {
    if (!object.isObject() || !object.isMember(key)) return nullptr;
    return &object[key];
}
}  // namespace

// An absent key gives the default silently, while a value of the wrong type, JSON null included,
// is logged before the default is returned. The other scalar getters follow the same pattern.
int32_t RemoteConfig::getConfig(const std::string& key, int32_t defaultValue) const {
    const Json::Value* v = Member(config, key);
    int32_t out = defaultValue;
    if (v && !ReadConfigInt(*v, out)) {
        LogWrongType("document", key, "a whole number");
        return defaultValue;
    }
    return out;
}

std::string RemoteConfig::getConfig(const std::string& key, const std::string& defaultValue) const {
    const Json::Value* v = Member(config, key);
    std::string out = defaultValue;
    if (v && !ReadConfigString(*v, out)) {
        LogWrongType("document", key, "a text");
        return defaultValue;
    }
    return out;
}

// Returns a copy, so changing the result does not touch the document; absent and wrong-typed
// values both come back as an empty object.
Json::Value RemoteConfig::getConfigObject(const std::string& key) const {
    const Json::Value* v = Member(config, key);
    if (!v) return Json::Value(Json::objectValue);
    if (!v->isObject()) {
        LogWrongType("document", key, "an object");
        return Json::Value(Json::objectValue);
    }
    return *v;
}

int32_t RemoteConfig::getAdConfig(const std::string& key, int32_t defaultValue) const {
    const Json::Value* v = Member(adConf, key);
    int32_t out = defaultValue;
    if (v && !ReadConfigInt(*v, out)) {
        LogWrongType("ad-mode block", key, "a whole number");
        return defaultValue;
    }
    return out;
}

// A text default must be passed as a std::string: a bare string literal converts to bool more
// readily and would select this overload.
bool RemoteConfig::getAdConfig(const std::string& key, bool defaultValue) const {
    const Json::Value* v = Member(adConf, key);
    bool out = defaultValue;
    if (v && !ReadConfigBool(*v, out)) {
        LogWrongType("ad-mode block", key, "true or false");
        return defaultValue;
    }
    return out;
}

std::string RemoteConfig::getAdConfig(const std::string& key, const std::string& defaultValue) const {
    const Json::Value* v = Member(adConf, key);
    std::string out = defaultValue;
    if (v && !ReadConfigString(*v, out)) {
        LogWrongType("ad-mode block", key, "a text");
        return defaultValue;
    }
    return out;
}

// The result is a list in all cases, so a caller can loop over it without checking its type.
Json::Value RemoteConfig::getAdConfigArray(const std::string& key) const {
    const Json::Value* v = Member(adConf, key);
    if (!v) return Json::Value(Json::arrayValue);
    if (!v->isArray()) {
        LogWrongType("ad-mode block", key, "a list");
        return Json::Value(Json::arrayValue);
    }
    return *v;
}

// Reads up to three dot-separated parts: "1.2" gives 1, 2, 0, and a fourth part is skipped unread.
// An empty part among the first three, as in "1..3", fails, and the outputs may then be partly
// filled.
bool RemoteConfig::GetVersion(const std::string& version, int32_t& major, int32_t& minor, int32_t& patch) {
    major = minor = patch = 0;
    int32_t* parts[] = {&major, &minor, &patch};
    size_t at = 0;
    for (int index = 0;; ++index) {
        size_t end = version.find('.', at);
        if (end == std::string::npos) end = version.size();
        if (index < 3) {
            // As the platform's int parser reads a part: optional blanks and sign, then digits.
            std::string piece = version.substr(at, end - at);
            size_t b = piece.find_first_not_of(" \t");
            size_t e = piece.find_last_not_of(" \t");
            if (b == std::string::npos) return false;
            const char* first = piece.data() + b;
            const char* last = piece.data() + e + 1;
            // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over by
            // hand.
            if (*first == '+') ++first;
            auto [ptr, ec] = std::from_chars(first, last, *parts[index]);
            if (ec != std::errc() || ptr != last) return false;
        }
        if (end == version.size()) break;
        at = end + 1;
    }
    return true;
}

// Compares part by part as numbers, so "1.10.0" is newer than "1.9.0" although it sorts lower as
// text. The result -1 means older or unreadable, so only 0 and 1 are clear answers.
int RemoteConfig::CompareVersion(const std::string& version1, const std::string& version2) {
    int32_t a[3], b[3];
    if (!GetVersion(version1, a[0], a[1], a[2]) || !GetVersion(version2, b[0], b[1], b[2])) return -1;
    for (int i = 0; i < 3; ++i) {
        if (a[i] > b[i]) return 1;
        if (a[i] < b[i]) return -1;
    }
    return 0;
}

std::string RemoteConfig::ConfigStr() const {
    return JsonText(config);
}

}  // namespace Kestrel
