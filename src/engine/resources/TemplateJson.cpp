/*
 * Wraps jsoncpp so that its callers get an empty optional where the library would throw.
 * ParseJsonDocument turns text into a value tree, the typed reads test the kind of a value before
 * converting it, and DescribeJson words a rejected value for an error line.
 */
#include "engine/resources/TemplateJson.h"

#include <cfloat>
#include <cmath>
#include <exception>
#include <memory>

namespace engine {

std::optional<Json::Value> ParseJsonDocument(std::string_view text, std::string& error) {
    try {
        Json::CharReaderBuilder builder;
        builder["allowSingleQuotes"] = true;
        builder["failIfExtra"] = true;
        builder["collectComments"] = false;
        // A key written twice in one object is a parse error, so neither value wins silently.
        builder["rejectDupKeys"] = true;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            // jsoncpp ends its error text with a newline, which would break up a log line.
            while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' '))
                errors.pop_back();
            error = errors.empty() ? "not valid JSON" : errors;
            return std::nullopt;
        }
        return root;
    } catch (const std::exception& e) {
        // Some problems are thrown rather than returned, such as nesting deeper than jsoncpp's
        // stack limit.
        error = e.what();
        return std::nullopt;
    }
}

std::optional<double> JsonNumber(const Json::Value& v) {
    if (!v.isNumeric() || v.isBool()) return std::nullopt;
    double d = v.asDouble();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<float> JsonFloat(const Json::Value& v) {
    auto d = JsonNumber(v);
    // The range is tested before the cast, since converting a double beyond float's range is
    // undefined. 1e39 is refused.
    if (!d || std::fabs(*d) > double(FLT_MAX)) return std::nullopt;
    return float(*d);
}

// isInt judges the value, not its spelling: 2.0 is read as 2, while 2.5 and 3000000000 are
// refused.
std::optional<int32_t> JsonInt(const Json::Value& v) {
    if (v.isBool() || !v.isInt()) return std::nullopt;
    return int32_t(v.asInt());
}

std::optional<int64_t> JsonInt64(const Json::Value& v) {
    if (v.isBool() || !v.isInt64()) return std::nullopt;
    return int64_t(v.asInt64());
}

std::optional<bool> JsonBool(const Json::Value& v) {
    if (!v.isBool()) return std::nullopt;
    return v.asBool();
}

std::optional<std::string> JsonString(const Json::Value& v) {
    if (!v.isString()) return std::nullopt;
    return v.asString();
}

std::string DescribeJson(const Json::Value& v) {
    switch (v.type()) {
        case Json::nullValue:
            return "null";
        case Json::arrayValue:
            return "a list of " + std::to_string(v.size());
        case Json::objectValue:
            return "an object";
        case Json::stringValue: {
            std::string s = v.asString();
            if (s.size() > 40) s = s.substr(0, 40) + "...";
            return "\"" + s + "\"";
        }
        case Json::booleanValue:
            return v.asBool() ? "true" : "false";
        // Numbers end up here; toStyledString adds a newline that has to go.
        default: {
            std::string s = v.toStyledString();
            while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
                s.pop_back();
            return s;
        }
    }
}

}  // namespace engine
