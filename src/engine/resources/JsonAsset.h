#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON text (single quotes allowed, nothing after the document, comments dropped); on
// error logs `what` with the reason and returns nullopt.
std::optional<Json::Value> ParseJson(std::string_view text, std::string_view what);
// Loads and parses the `.json` asset at the extension-less `path`.
std::optional<Json::Value> LoadJsonAsset(std::string_view path);

}  // namespace engine
