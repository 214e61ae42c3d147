#include "engine/l10n/StoredLanguageSetting.h"

#include <string>

#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

// A text entry of the stored settings; written to memory at once and to disk with the game's next
// flush (every minute, on focus loss and on quit).
class StoreLanguageSetting final : public LanguageSetting {
public:
    explicit StoreLanguageSetting(std::string_view key) : mKey(key) {}
    std::optional<std::string> Load() override {
        SettingsStore& store = SettingsStore::Instance();
        if (!store.HasKey(mKey)) return std::nullopt;
        std::string value = store.GetString(mKey, "");  // another type is logged and reads empty
        if (value.empty()) return std::nullopt;
        return value;
    }
    void Save(const std::string& language) override { SettingsStore::Instance().SetString(mKey, language); }

private:
    std::string mKey;
};

}  // namespace

std::unique_ptr<LanguageSetting> MakeStoredLanguageSetting(std::string_view key) {
    return std::make_unique<StoreLanguageSetting>(key);
}

}  // namespace engine
