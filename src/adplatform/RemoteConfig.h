#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
struct HttpResponse;
}

namespace Kestrel {

class AdapterBase;

// The configuration document that drives the ad strategies: built in, replaced at start-up by the
// document fetched from the static file server, with one ad-mode block chosen from the running
// version and the launch query. Also sends the attribution report once enough videos were asked for.
class RemoteConfig {
public:
    static RemoteConfig* Instance();

    // The root of the static file server holding the configuration files, ending in "/". Taken from
    // PlatformConfig (or --config-url) when the instance is made.
    static inline std::string ConfigUrl;
    // Each is taken from PlatformConfig when empty at the first Instance().
    // Scheme and host of the operator's package server (the attribution count) and of the
    // attribution service (its callback); PlatformConfig.
    static inline std::string OperatorServerUrl;
    static inline std::string AttributionServerUrl;
    // The limit of each request; a timeout counts as a failure and a later answer is discarded.
    static inline double RequestTimeoutSeconds = 0.0;  // 0: PlatformConfig's

    // How a fetched text reads: a JSON object, JSON of another kind, or no JSON at all.
    enum class DocumentKind { Object, NotObject, Unparsable };
    // Removes every "#" and the rest of its line ("#" starts a comment anywhere, also in a string).
    static std::string StripComments(const std::string& text);
    static DocumentKind ParseDocument(const std::string& text, Json::Value& out, std::string& error);
    static const char* BuiltInDocumentText();
    static Json::Value BuiltInDocument();

    // The ad-mode block a player gets and why: "check", "test", "mailiang", "ADMode", "fetch failed".
    struct BlockChoice {
        std::string name;
        std::string reason;
    };
    static BlockChoice ChooseBlock(const Json::Value& document, const std::string& versionName,
                                   const std::optional<Json::Value>& query);
    // The block object named `name` in `document`; an empty object when it names none.
    static Json::Value BlockOf(const Json::Value& document, const std::string& name);

    // Steps 2-5 of the configuration fetch on an answer that has arrived (or failed).
    void ApplyConfigAnswer(const engine::HttpResponse& response, const std::string& versionName);
    // Reads the launch parameters (a JSON object text) into `query`.
    void ReadLaunchOptions(const std::string& text);

    engine::Routine initConfig(AdapterBase& adapter);
    engine::Routine requestADConfig(AdapterBase& adapter);
    engine::Routine trackUCEvent(int32_t type);
    // The area-shield file and the area look-up; nothing in start-up calls them.
    engine::Routine requestCommonConfig(AdapterBase& adapter);
    engine::Routine getCurArea();

    // Typed look-ups in the whole document and in the chosen block. A key that is absent gives the
    // default; a value of another type gives the default too, with a log line. Numbers may be
    // written as numeric texts.
    int32_t getConfig(const std::string& key, int32_t defaultValue) const;
    std::string getConfig(const std::string& key, const std::string& defaultValue) const;
    Json::Value getConfigObject(const std::string& key) const;
    int32_t getAdConfig(const std::string& key, int32_t defaultValue) const;
    bool getAdConfig(const std::string& key, bool defaultValue) const;
    std::string getAdConfig(const std::string& key, const std::string& defaultValue) const;
    std::string getAdConfig(const std::string& key, const char* defaultValue) const {
        return getAdConfig(key, std::string(defaultValue));
    }
    Json::Value getAdConfigArray(const std::string& key) const;

    // -1 when either text fails to parse, else -1, 0 or 1 by major, minor, patch.
    static int CompareVersion(const std::string& version1, const std::string& version2);
    static bool GetVersion(const std::string& version, int32_t& major, int32_t& minor, int32_t& patch);
    // The callback address of the attribution service for a click id and event type.
    static std::string TrackCallbackUrl(const std::string& clickId, int32_t type, int64_t utcMillis);

    std::string ConfigStr() const;

    Json::Value config;
    Json::Value adConf{Json::objectValue};
    std::optional<Json::Value> query{Json::Value(Json::objectValue)};
    std::optional<Json::Value> commonConf;
    std::optional<Json::Value> areaConfig;

    // The block in force and why, once the fetch has ended.
    BlockChoice mBlock;
    bool mConfigDone = false;

    // A configuration on the built-in document; the game uses Instance(), tests and tools their own.
    RemoteConfig();
};

// Typed readers of a JSON value, shared by the look-ups and the operator's check tool: false when the
// value has another type (numeric texts count as numbers).
bool ReadConfigInt(const Json::Value& value, int32_t& out);
bool ReadConfigBool(const Json::Value& value, bool& out);
bool ReadConfigString(const Json::Value& value, std::string& out);

}  // namespace Kestrel
