#pragma once

#include <memory>
#include <string_view>

#include "engine/l10n/Localization.h"

namespace engine {

// The runtime's current language as a text entry of the stored settings under `key`.
std::unique_ptr<LanguageSetting> MakeStoredLanguageSetting(std::string_view key);

}  // namespace engine
