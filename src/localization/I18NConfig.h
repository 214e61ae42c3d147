#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/EnumNames.h"
#include "localization/LanguageCode.h"

namespace Kestrel {

enum class I18NAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

// Font settings of one language. Fonts are named by resource path.
struct I18NFonts {
    LanguageCode lang = LanguageCode::EN;
    std::string font;
    std::string TMPfont;
    bool customLineSpacing = false;
    float lineSpacing = 1.0f;
    bool customFontSizeOffset = false;
    int32_t fontSizeOffsetPercent = 0;
    bool customAlignment = false;
    I18NAlignment alignment = I18NAlignment::Left;
    I18NAlignment TMPalignment = I18NAlignment::Left;
};

// Per-language replacements for image and sound binding components (resource paths).
struct I18NSprites {
    LanguageCode language = LanguageCode::EN;
    std::string image;
};
struct I18NSounds {
    LanguageCode language = LanguageCode::EN;
    std::string clip;
};

// The settings asset "I18NConfig" (a JSON file).
struct I18NConfig {
    static constexpr std::string_view kResourcePath = "I18NConfig";

    LanguageCode language = LanguageCode::CN;
    bool useCustomFonts = false;
    std::vector<I18NFonts> langFonts;

    // Reads the asset; nullopt with the reason in `error` when it is missing or not a valid config.
    // A bad entry inside a valid file is logged and skipped.
    static std::optional<I18NConfig> Load(std::string* error = nullptr);
    static std::optional<I18NConfig> Parse(std::string_view json, std::string* error = nullptr);
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::I18NAlignment, {Kestrel::I18NAlignment::Left, "Left"},
                   {Kestrel::I18NAlignment::Center, "Center"}, {Kestrel::I18NAlignment::Right, "Right"});
