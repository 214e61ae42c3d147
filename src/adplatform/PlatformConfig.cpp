/*
 * Turns a JSON settings document into a PlatformConfig. Each typed reader fills one field and
 * leaves its default standing when the value is absent or does not fit, so one bad entry costs one
 * setting and not the whole document. The shared instance and the text parser both end in
 * FromJson, and both hand it an empty object when there is no document to read.
 */
#include "adplatform/PlatformConfig.h"

#include <json/value.h>

#include "engine/resources/JsonAsset.h"
#include "framework/log/OrnLog.h"
#include "kestrel/Version.h"

namespace Kestrel {

namespace {

constexpr const char* kAssetPath = "PlatformConfig";

// A missing name and an explicit null both read as null here and keep the default without a log
// line. doc has to be an object, which FromJson checks before it calls a reader.
void ReadString(const Json::Value& doc, const char* name, std::string& out) {
    const Json::Value& v = doc[name];
    if (v.isNull()) return;
    if (v.isString())
        out = v.asString();
    else
        OrnLog::LogError("PlatformConfig", name, "is not a text");
}

void ReadInt(const Json::Value& doc, const char* name, int32_t& out) {
    const Json::Value& v = doc[name];
    if (v.isNull()) return;
    // 3 and 3.0 both pass, while 3.5 and 3000000000 are logged and leave out as it was.
    if (v.isInt())
        out = v.asInt();
    else
        OrnLog::LogError("PlatformConfig", name, "is not a whole number");
}

void ReadSeconds(const Json::Value& doc, const char* name, double& out) {
    const Json::Value& v = doc[name];
    if (v.isNull()) return;
    // Zero is refused and 600 is still accepted, so a value from the document can neither switch a
    // limit off nor make it endless.
    if (v.isNumeric() && v.asDouble() > 0.0 && v.asDouble() <= 600.0)
        out = v.asDouble();
    else
        OrnLog::LogError("PlatformConfig", name, "is not a time from 0 to 600 seconds");
}

void ReadList(const Json::Value& doc, const char* name, std::vector<std::string>& out) {
    const Json::Value& v = doc[name];
    if (v.isNull()) return;
    if (!v.isArray()) {
        OrnLog::LogError("PlatformConfig", name, "is not a list");
        return;
    }
    // Cleared only once the value is known to be a list, so a wrong type keeps the former ids.
    // Items that are not texts are dropped: ["a", 5, "b"] gives a and b, and [5] gives an empty
    // list and the log line below.
    out.clear();
    for (const Json::Value& item : v)
        if (item.isString()) out.push_back(item.asString());
    if (out.empty()) OrnLog::LogError("PlatformConfig", name, "has no id");
}

PlatformConfig FromJson(const Json::Value& doc) {
    PlatformConfig config;
    // Set ahead of the object check so that even a broken document yields the version. No reader
    // below fills VersionName, so the document cannot change it.
    config.VersionName = kestrel::kAppVersion;
    if (!doc.isObject()) {
        OrnLog::LogError("PlatformConfig", "the settings are not a JSON object");
        return config;
    }
    ReadString(doc, "ProjectID", config.ProjectID);
    ReadString(doc, "ProjectName", config.ProjectName);
    ReadString(doc, "ProjectNameEn", config.ProjectNameEn);
    ReadInt(doc, "VersionCode", config.VersionCode);
    ReadString(doc, "OperatingCompany", config.OperatingCompany);
    ReadString(doc, "OperatingCompanyEmail", config.OperatingCompanyEmail);
    ReadString(doc, "OperatingCompanyAddr", config.OperatingCompanyAddr);
    ReadString(doc, "Author", config.Author);
    ReadString(doc, "AuthorNumber", config.AuthorNumber);
    ReadString(doc, "PackageName", config.PackageName);
    ReadList(doc, "RewardedId", config.RewardedId);
    ReadList(doc, "BannerId", config.BannerId);
    ReadList(doc, "InterstitialId", config.InterstitialId);
    ReadList(doc, "CustomId", config.CustomId);
    ReadString(doc, "AppId", config.AppId);
    ReadString(doc, "AppKey", config.AppKey);
    ReadString(doc, "AppSecret", config.AppSecret);
    ReadString(doc, "AdAppId", config.AdAppId);
    ReadString(doc, "WxAppId", config.WxAppId);
    ReadSeconds(doc, "SdkInitWaitSeconds", config.SdkInitWaitSeconds);
    ReadSeconds(doc, "AdLoadLimitSeconds", config.AdLoadLimitSeconds);
    ReadInt(doc, "MaxWaitingRewarded", config.MaxWaitingRewarded);
    ReadSeconds(doc, "RewardedRetrySeconds", config.RewardedRetrySeconds);
    ReadString(doc, "PrivacyPageHost", config.PrivacyPageHost);
    ReadString(doc, "ConfigUrl", config.ConfigUrl);
    ReadString(doc, "AttributionServerUrl", config.AttributionServerUrl);
    ReadSeconds(doc, "ConfigTimeoutSeconds", config.ConfigTimeoutSeconds);
    return config;
}

}  // namespace

const PlatformConfig& PlatformConfig::instance() {
    // The language runs this initialiser once, even when several threads make the first call
    // together.
    static const PlatformConfig loaded = [] {
        auto doc = engine::LoadJsonAsset(kAssetPath);
        if (!doc) {
            OrnLog::LogError("PlatformConfig", "the settings asset", kAssetPath, "could not be loaded");
            return FromJson(Json::Value(Json::objectValue));
        }
        return FromJson(*doc);
    }();
    return loaded;
}

PlatformConfig PlatformConfig::FromJsonText(const std::string& text) {
    auto doc = engine::ParseJson(text, "PlatformConfig");
    return FromJson(doc ? *doc : Json::Value(Json::objectValue));
}

}  // namespace Kestrel
