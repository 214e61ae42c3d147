#include "engine/l10n/StoredLanguageSetting.h"

#include <string>

namespace engine {
namespace {

// Kept in memory until the settings store is part of the engine; the store-backed form replaces it.
class MemoryLanguageSetting final : public LanguageSetting {
public:
    std::optional<std::string> Load() override { return mValue; }
    void Save(const std::string& language) override { mValue = language; }

private:
    std::optional<std::string> mValue;
};

}  // namespace

std::unique_ptr<LanguageSetting> MakeStoredLanguageSetting(std::string_view) {
    return std::make_unique<MemoryLanguageSetting>();
}

}  // namespace engine
