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
    // Another touch shown by this text (it popped where this one stands): the text shows the sum,
    // and stays at least kMergedShowSeconds longer, up to kMergedMaxSeconds since it first showed.
    void AddGain(double gain);

    static constexpr double kMergedShowSeconds = 1.0;
    static constexpr double kMergedMaxSeconds = 3.0;

    // This showing: its amount, the touches it stands for, and a number that tells it from the
    // object's other showings (the object is pooled).
    double mGain = 0.0;
    int32_t mMembers = 0;
    uint64_t mShowing = 0;

    static const engine::FieldList& Fields();

private:
    engine::Routine ClearAfterShow(double seconds);
    void ShowText();
    void SetIcon(const std::string* sprite);

    FxEarnType mType = FxEarnType::Default;
    bool mShowDecimal = true;
    double mShownAt = 0.0;
    double mEndsAt = 0.0;
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::FxEarnType, {Kestrel::FxEarnType::Default, "Default"},
                   {Kestrel::FxEarnType::Gold, "Gold"}, {Kestrel::FxEarnType::Silver, "Silver"},
                   {Kestrel::FxEarnType::Damage, "Damage"}, {Kestrel::FxEarnType::HP, "HP"});
