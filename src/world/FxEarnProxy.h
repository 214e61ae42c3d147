#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/resources/TemplateFields.h"
#include "framework/util/EnumNames.h"
#include "world/FlyTxt.h"

namespace engine {
class TextMesh;
}

namespace Kestrel {

enum class FxEarnType : int32_t { Default = 0, Gold = 1, Silver = 2, Damage = 3, HP = 4 };

// The floating text showing what a ball earned at a score point: shown for two seconds, then back
// to the pool, telling its board once.
class FxEarnProxy : public engine::Component, public IFlyTxtChild {
public:
    static constexpr double kShowSeconds = 2.0;

    std::string mPreStr = "+";
    engine::GameObject* mImg = nullptr;   // the currency icon, optional
    engine::TextMesh* txtEarn = nullptr;  // the child "Text (TMP)"
    IFlyTxtParent* OnClear = nullptr;
    engine::RoutineHandle mCoroutine;

    void Awake() override;

    // Type Default, with decimals as the global data settings say.
    void SetData(double gain, IFlyTxtParent* clearAction);
    void SetData(double gain, IFlyTxtParent* clearAction, FxEarnType fxEarnType, bool showDecimal);
    // Stops the wait, goes back to the pool and tells the parent, once.
    void ClearData() override;

    static const engine::FieldList& Fields();

private:
    engine::Routine ClearAfterShow();
    void SetIcon(const std::string* sprite);
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::FxEarnType, {Kestrel::FxEarnType::Default, "Default"},
                   {Kestrel::FxEarnType::Gold, "Gold"}, {Kestrel::FxEarnType::Silver, "Silver"},
                   {Kestrel::FxEarnType::Damage, "Damage"}, {Kestrel::FxEarnType::HP, "HP"});
