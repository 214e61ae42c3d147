/*
 * Turns the JSON settings asset into an I18NConfig. Load fetches the text and passes it to Parse,
 * which checks the root object, reads the two top-level settings and then builds the font list
 * entry by entry through ReadFonts. The small Read helpers share one contract: an absent or null
 * field leaves the target's default and counts as success, while a value of the wrong type returns
 * false. A false at the top level rejects the whole config, but inside a font entry it costs only
 * that entry.
 */
#include "localization/I18NConfig.h"

#include <json/value.h>

#include <exception>

#include "engine/core/Log.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"

namespace Kestrel {
namespace {

// Accepts a name or a number. The cast from a number is unchecked, so IsNamedEnumValue has to
// follow it: for a LanguageCode, 5 gives CN, while 9 has no name and is refused with `out`
// unchanged.
template <class E>
bool ReadEnum(const Json::Value& object, const char* name, E& out) {
    const Json::Value& v = object[name];
    if (v.isNull()) return true;
    std::optional<E> parsed;
    if (v.isString())
        parsed = ParseEnum<E>(v.asString());
    else if (v.isInt())
        parsed = static_cast<E>(v.asInt());
    if (!parsed || !IsNamedEnumValue(*parsed)) return false;
    out = *parsed;
    return true;
}

bool ReadBool(const Json::Value& object, const char* name, bool& out) {
    const Json::Value& v = object[name];
    if (v.isNull()) return true;
    if (!v.isBool()) return false;
    out = v.asBool();
    return true;
}

bool ReadString(const Json::Value& object, const char* name, std::string& out) {
    const Json::Value& v = object[name];
    if (v.isNull()) return true;
    if (!v.isString()) return false;
    out = v.asString();
    return true;
}

bool ReadFloat(const Json::Value& object, const char* name, float& out) {
    const Json::Value& v = object[name];
    if (v.isNull()) return true;
    if (!v.isNumeric()) return false;
    out = v.asFloat();
    return true;
}

// Numbers that are fractional or outside the int range fail isInt, so they are refused instead of
// being rounded or making asInt throw.
bool ReadInt(const Json::Value& object, const char* name, int32_t& out) {
    const Json::Value& v = object[name];
    if (v.isNull()) return true;
    if (!v.isInt()) return false;
    out = v.asInt();
    return true;
}

std::optional<I18NFonts> ReadFonts(const Json::Value& entry) {
    if (!entry.isObject()) return std::nullopt;
    I18NFonts fonts;
    // The && chain stops at the first bad field. Whatever was already filled in sits in a local
    // that is then dropped, so a half-read entry never reaches the caller.
    bool ok = ReadEnum(entry, "lang", fonts.lang) && ReadString(entry, "font", fonts.font) &&
              ReadString(entry, "TMPfont", fonts.TMPfont) &&
              ReadBool(entry, "customLineSpacing", fonts.customLineSpacing) &&
              ReadFloat(entry, "lineSpacing", fonts.lineSpacing) &&
              ReadBool(entry, "customFontSizeOffset", fonts.customFontSizeOffset) &&
              ReadInt(entry, "fontSizeOffsetPercent", fonts.fontSizeOffsetPercent) &&
              ReadBool(entry, "customAlignment", fonts.customAlignment) &&
              ReadEnum(entry, "alignment", fonts.alignment) &&
              ReadEnum(entry, "TMPalignment", fonts.TMPalignment);
    if (!ok) return std::nullopt;
    return fonts;
}

}  // namespace

std::optional<I18NConfig> I18NConfig::Parse(std::string_view json, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<I18NConfig> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // JsonCpp reports misuse of a value by throwing; the catch below turns that into the same
    // nullopt and reason as other failures.
    try {
        std::optional<Json::Value> parsed = engine::ParseJson(json, "I18NConfig");
        if (!parsed) return fail("the settings are not valid JSON");
        const Json::Value& root = *parsed;
        if (!root.isObject()) return fail("the settings are not a JSON object");
        I18NConfig config;
        if (!ReadEnum(root, "language", config.language)) return fail("\"language\" is not a language code");
        if (!ReadBool(root, "useCustomFonts", config.useCustomFonts))
            return fail("\"useCustomFonts\" is not a flag");
        const Json::Value& fonts = root["langFonts"];
        // A missing list is allowed: a null value has size 0, so the loop below does not run and
        // langFonts stays empty.
        if (!fonts.isNull() && !fonts.isArray()) return fail("\"langFonts\" is not a list");
        for (Json::ArrayIndex i = 0; i < fonts.size(); ++i) {
            if (auto entry = ReadFonts(fonts[i]))
                config.langFonts.push_back(std::move(*entry));
            else
                engine::Log::Error("I18NConfig: langFonts entry {} is not valid font settings; it is skipped",
                                   i);
        }
        return config;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

std::optional<I18NConfig> I18NConfig::Load(std::string* error) {
    auto text = engine::Resources::LoadFile(kResourcePath, ".json");
    if (!text) {
        if (error) *error = "the settings asset \"I18NConfig\" is missing";
        return std::nullopt;
    }
    return Parse(*text, error);
}

}  // namespace Kestrel
