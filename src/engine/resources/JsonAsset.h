#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON text (single quotes allowed, nothing after the document, comments dropped); on
// error logs `what` with the reason and returns nullopt.
std::optional<Json::Value> ParseJson(std::string_view text, std::string_view what);
// The same reader without logging: false with the reader's message in `error`.
bool TryParseJson(std::string_view text, Json::Value& out, std::string& error);
// Loads and parses the `.json` asset at the extension-less `path`.
std::optional<Json::Value> LoadJsonAsset(std::string_view path);

}  // namespace engine
