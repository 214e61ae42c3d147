#include "adplatform/VersionLabels.h"

#include <string_view>

#include "adplatform/PlatformConfig.h"
#include "adplatform/PlatformManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/format/CsFormat.h"
#include "localization/I18N.h"
#include "refdata/sheets/SheetManager.h"

namespace Kestrel {

namespace {

engine::Text* LabelAt(engine::GameObject* root, const char* path) {
    engine::GameObject* child = path ? root->Find(path) : root;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// The sheet's text of `key` in the current language; the Chinese `fallback` when the sheet has none.
std::string LineOf(std::string_view key, std::string_view fallback, std::initializer_list<FormatArg> args) {
    if (!SheetManager::Instance()->GetLanguage(key)) return CsFormat::Format(fallback, args);
    return I18N::Instance()->getValue(key, std::vector<FormatArg>(args));
}

// A rights line of the build settings is its Chinese label, a full-width colon and the value; the
// sheet's line for `key` puts the value after the label of the current language. A line without
// the colon is shown as it is.
std::string RightsLine(const std::string& line, std::string_view key) {
    static constexpr std::string_view kColon = "：";
    const size_t at = line.find(kColon);
    if (at == std::string::npos) return line;
    const std::string label(line.substr(0, at));
    return LineOf(key, label + std::string(kColon) + "{0}", {FormatArg(line.substr(at + kColon.size()))});
}

}  // namespace

void Version::Start() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.Add(this, &Version::AddClickTimes);
    // Made before listening: making the look-up announces its first language.
    const LanguageCode language = I18N::Instance()->gameLang();
    I18N::OnLanguageChanged.Add(this, &Version::Refresh);
    mListening = true;
    Refresh(language);
}

void Version::OnDestroy() {
    if (mListening) I18N::OnLanguageChanged.Remove(this, &Version::Refresh);
    mListening = false;
}

void Version::Refresh(LanguageCode) {
    const PlatformConfig& c = PlatformConfig::instance();
    if (engine::Text* text = LabelAt(gameObject(), nullptr))
        text->SetText(LineOf("Settings_Version", "版本号:{0},版本名称:{1}",
                             {FormatArg(c.VersionCode), FormatArg(c.VersionName)}));
}

void Version::AddClickTimes() {
    ++clickTimes;
    // The count is not reset, so the seventh click and each later one open the log view.
    if (clickTimes >= 7) PlatformManager::Instance()->openLogView();
}

void Auther::Awake() {
    const LanguageCode language = I18N::Instance()->gameLang();
    I18N::OnLanguageChanged.Add(this, &Auther::Refresh);
    mListening = true;
    Refresh(language);
}

void Auther::OnDestroy() {
    if (mListening) I18N::OnLanguageChanged.Remove(this, &Auther::Refresh);
    mListening = false;
}

void Auther::Refresh(LanguageCode) {
    const PlatformConfig& c = PlatformConfig::instance();
    if (engine::Text* text = LabelAt(gameObject(), "auther"))
        text->SetText(RightsLine(c.Author, "Settings_Author"));
    if (engine::Text* text = LabelAt(gameObject(), "auther_number"))
        text->SetText(RightsLine(c.AuthorNumber, "Settings_AuthorNumber"));
}

}  // namespace Kestrel
