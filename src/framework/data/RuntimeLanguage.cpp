#include "framework/data/RuntimeLanguage.h"

namespace Kestrel {
namespace {
// Until the localization runtime is linked in, the language lives here.
std::string& Current() {
    static std::string language = "Chinese";
    return language;
}
}  // namespace

std::string RuntimeLanguage() {
    return Current();
}

void SetRuntimeLanguage(std::string_view language) {
    Current() = std::string(language);
}

}  // namespace Kestrel
