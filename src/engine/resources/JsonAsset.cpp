#include "engine/resources/JsonAsset.h"

#include <json/reader.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

std::optional<Json::Value> ParseJson(std::string_view text, std::string_view what) {
    Json::CharReaderBuilder builder;
    builder["allowSingleQuotes"] = true;
    builder["failIfExtra"] = true;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            Log::Error("{}: not valid JSON: {}", what, errors);
            return std::nullopt;
        }
    } catch (const std::exception& ex) {
        Log::Error("{}: not valid JSON: {}", what, ex.what());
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
