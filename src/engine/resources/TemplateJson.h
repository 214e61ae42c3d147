#pragma once

#include <json/json.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// JSON as templates and settings use it: single-quoted strings allowed, nothing after the
// document, comments skipped. Returns nullopt with `error` set instead of throwing.
std::optional<Json::Value> ParseJsonDocument(std::string_view text, std::string& error);

// Checked reads: nullopt when the value is not of the asked kind (jsoncpp's own as*() throw).
std::optional<double> JsonNumber(const Json::Value& v);
std::optional<float> JsonFloat(const Json::Value& v);  // finite and within float's range
std::optional<int32_t> JsonInt(const Json::Value& v);  // integral and within int's range
std::optional<int64_t> JsonInt64(const Json::Value& v);
std::optional<bool> JsonBool(const Json::Value& v);
std::optional<std::string> JsonString(const Json::Value& v);

// A short description of a value for error lines: "\"fast\"", "a list", "an object", "12.5".
std::string DescribeJson(const Json::Value& v);

}  // namespace engine
