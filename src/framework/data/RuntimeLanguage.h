#pragma once

#include <string>
#include <string_view>

namespace Kestrel {

// The localization runtime's current language, as the global data manager reads and sets it.
std::string RuntimeLanguage();
void SetRuntimeLanguage(std::string_view language);

}  // namespace Kestrel
