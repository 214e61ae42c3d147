/*
 * Fills text labels from PlatformConfig when their components start up: one shows the version code
 * and name, the other the author fields. The version label also counts clicks on its button and
 * opens the log view through PlatformManager.
 */
#include "adplatform/VersionLabels.h"

#include <fmt/format.h>

#include "adplatform/PlatformConfig.h"
#include "adplatform/PlatformManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kestrel {

namespace {
// A null path means the root itself. A missing child or text gives null, so callers skip that
// label.
engine::Text* LabelAt(engine::GameObject* root, const char* path) {
    engine::GameObject* child = path ? root->Find(path) : root;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

void Version::Start() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.Add(this, &Version::AddClickTimes);
    const PlatformConfig& c = PlatformConfig::instance();
    if (engine::Text* text = LabelAt(gameObject(), nullptr))
        text->SetText(fmt::format("版本号:{},版本名称:{}", c.VersionCode, c.VersionName));
}

void Version::AddClickTimes() {
    ++clickTimes;
    // The count is not reset, so the seventh click and each later one open the log view.
    if (clickTimes >= 7) PlatformManager::Instance()->openLogView();
}

void Auther::Awake() {
    const PlatformConfig& c = PlatformConfig::instance();
    if (engine::Text* text = LabelAt(gameObject(), "auther")) text->SetText(c.Author);
    if (engine::Text* text = LabelAt(gameObject(), "auther_number")) text->SetText(c.AuthorNumber);
}

}  // namespace Kestrel
