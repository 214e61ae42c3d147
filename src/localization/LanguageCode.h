#pragma once

#include <cstdint>

#include "framework/util/EnumNames.h"

namespace Kestrel {

// The languages of the game's own text tables; the names are also the "Language" sheet's columns.
enum class LanguageCode : int32_t { EN = 0, PL = 1, DE = 2, FR = 3, ES = 4, CN = 5, TW = 6, JP = 7, KO = 8 };

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::LanguageCode, {Kestrel::LanguageCode::EN, "EN"},
                   {Kestrel::LanguageCode::PL, "PL"}, {Kestrel::LanguageCode::DE, "DE"},
                   {Kestrel::LanguageCode::FR, "FR"}, {Kestrel::LanguageCode::ES, "ES"},
                   {Kestrel::LanguageCode::CN, "CN"}, {Kestrel::LanguageCode::TW, "TW"},
                   {Kestrel::LanguageCode::JP, "JP"}, {Kestrel::LanguageCode::KO, "KO"});
