#pragma once

#include <string>
#include <string_view>

namespace Kestrel {

// The localization runtime's current language, as the global data manager reads and sets it.
std::string RuntimeLanguage();
// Makes `language` current; false (logged by the runtime) when it is not offered. Setting the
// language that is already current changes nothing, so a start does not count as a pick.
bool SetRuntimeLanguage(std::string_view language);
// False when the runtime offers no language (its terms failed to load).
bool RuntimeHasLanguages();

}  // namespace Kestrel
