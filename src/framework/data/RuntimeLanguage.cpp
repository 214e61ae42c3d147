/*
 * Passes language reads and changes to the engine's localization singleton; a request for the
 * language that is already current returns true without reaching the runtime's setter.
 */
#include "framework/data/RuntimeLanguage.h"

#include "engine/l10n/Localization.h"

namespace Kestrel {

std::string RuntimeLanguage() {
    return engine::Localization::Instance().CurrentLanguage();
}

bool RuntimeHasLanguages() {
    return !engine::Localization::Instance().GetAllLanguages().empty();
}

bool SetRuntimeLanguage(std::string_view language) {
    engine::Localization& runtime = engine::Localization::Instance();
    if (runtime.CurrentLanguage() == language) return true;
    return runtime.SetCurrentLanguage(language);
}

}  // namespace Kestrel
