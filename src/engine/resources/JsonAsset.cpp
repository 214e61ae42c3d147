/*
 * Parses JSON with one shared set of reader options and loads JSON assets through the same path.
 * TryParseJson() does the reading, ParseJson() adds logging, and LoadJsonAsset() adds the file
 * access, whose failures Resources has already logged.
 */
#include "engine/resources/JsonAsset.h"

#include <json/reader.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

bool TryParseJson(std::string_view text, Json::Value& out, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["allowSingleQuotes"] = true;
    builder["failIfExtra"] = true;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    error.clear();
    // jsoncpp throws instead of returning false in some cases, such as nesting beyond its stack
    // limit; both end as a message in error.
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &error)) {
            if (error.empty()) error = "not valid JSON";
            return false;
        }
    } catch (const std::exception& ex) {
        error = ex.what();
        return false;
    }
    // Assigned only on success, so a failed parse leaves the caller's value alone.
    out = std::move(root);
    return true;
}

std::optional<Json::Value> ParseJson(std::string_view text, std::string_view what) {
    Json::Value root;
    std::string errors;
    if (!TryParseJson(text, root, errors)) {
        Log::Error("{}: not valid JSON: {}", what, errors);
        return std::nullopt;
    }
    return root;
}

std::optional<Json::Value> LoadJsonAsset(std::string_view path) {
    auto text = Resources::LoadFile(path, ".json");
    if (!text) return std::nullopt;
    return ParseJson(*text, path);
}

}  // namespace engine
