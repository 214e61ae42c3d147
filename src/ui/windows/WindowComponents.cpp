/*
 * Fills two registries at startup: the engine's ComponentRegistry, which maps the names written in
 * templates to C++ types, and WindowMgr's list of window types. The engine's UI, localization and
 * UI core sets go in through their own functions, then plain components are registered one at a
 * time, while windows go through a small helper that enters them in both registries. The strings
 * are the link to the template data, so renaming a class needs its string kept or the templates
 * changed with it. Run it before a window template that names one of these types is loaded.
 */
#include "ui/windows/WindowComponents.h"

#include "engine/resources/TemplateRegistry.h"
#include "engine/ui/UiComponents.h"
#include "localization/I18NText.h"
#include "ui/art/AchievementArt.h"
#include "ui/art/BallsArt.h"
#include "ui/art/MissionArt.h"
#include "ui/art/SettingsArt.h"
#include "ui/art/SpinShopArt.h"
#include "ui/art/TipArt.h"
#include "ui/art/UpgradeArt.h"
#include "ui/art/WindowArt.h"
#include "ui/buttons/DelayClearModel.h"
#include "ui/buttons/OrnButton.h"
#include "ui/core/UiCoreComponents.h"
#include "ui/core/WindowMgr.h"
#include "ui/lists/OSAListArtView.h"
#include "ui/windows/AchievementV2Window.h"
#include "ui/windows/BallsInfoWindow.h"
#include "ui/windows/CoinWindow.h"
#include "ui/windows/FlyRewardWindow.h"
#include "ui/windows/FlyWrapperWindow.h"
#include "ui/windows/FxCoinProxy.h"
#include "ui/windows/HeroSelectWindow.h"
#include "ui/windows/LanguagesWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MissionV2Window.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/NoticeWindows.h"
#include "ui/windows/SettingsWindow.h"
#include "ui/windows/ShopV2Window.h"
#include "ui/windows/SpinWindow.h"
#include "ui/windows/TipWindows.h"
#include "ui/windows/UpgradeV2Window.h"

namespace Kestrel {

namespace {
// Enters one window class in both registries, so that a new window needs a single line below and
// cannot end up in one and not the other. W has to be a type that both Register and RegWindowType
// accept.
template <class W>
void Window(const char* name) {
    // The string serves the component registry alone; the call after it passes just the type.
    // BallFactory asks WindowMgr for "NewWorldWindow" by that same text, so keep such names in
    // step.
    engine::ComponentRegistry::Register<W>(name);
    WindowMgr::RegWindowType<W>();
}
}  // namespace

// Adding a window usually takes two or three lines here: its art record and any item view by plain
// Register, and the window class by Window. A template can name these types separately, so one
// registered entry does not bring in the others.
void RegisterWindowComponents() {
    using engine::ComponentRegistry;
    // These three calls bring in the shared sets that are not listed here. A component missing
    // from the list below may come from one of them, so look there before adding it again.
    engine::RegisterUiComponents();
    RegisterLocalizationComponents();
    RegisterUiCoreComponents();
    ComponentRegistry::Register<OrnButton>("OrnButton");
    ComponentRegistry::Register<FreeBtnArtView>("FreeBtnArtView");
    ComponentRegistry::Register<ConditionBtnArtView>("ConditionBtnArtView");
    ComponentRegistry::Register<TimeBtnArtView>("TimeBtnArtView");
    ComponentRegistry::Register<TimeProgressArtView>("TimeProgressArtView");
    ComponentRegistry::Register<TipBtnArtView>("TipBtnArtView");
    ComponentRegistry::Register<ModelShowArtView>("ModelShowArtView");
    // The art record of MainWindow breaks the naming pattern of the others: it is MergeMainArtWin,
    // not MainArtWin.
    ComponentRegistry::Register<MergeMainArtWin>("MergeMainArtWin");
    ComponentRegistry::Register<CoinArtWin>("CoinArtWin");
    ComponentRegistry::Register<FlyRewardArtWin>("FlyRewardArtWin");
    ComponentRegistry::Register<FlyWrapperArtWin>("FlyWrapperArtWin");
    ComponentRegistry::Register<NewWorldArtWin>("NewWorldArtWin");
    ComponentRegistry::Register<NewFloorArtWin>("NewFloorArtWin");
    ComponentRegistry::Register<RateArtWin>("RateArtWin");
    ComponentRegistry::Register<MsgTipArtWin>("MsgTipArtWin");
    ComponentRegistry::Register<AdHintArtWin>("AdHintArtWin");
    ComponentRegistry::Register<OfflineArtWin>("OfflineArtWin");
    ComponentRegistry::Register<TipGuideArtWin>("TipGuideArtWin");
    ComponentRegistry::Register<TipNewsArtWin>("TipNewsArtWin");
    ComponentRegistry::Register<TipGiftArtWin>("TipGiftArtWin");
    ComponentRegistry::Register<TipGoldItemArtWin>("TipGoldItemArtWin");
    ComponentRegistry::Register<FxCoinProxy>("FxCoinProxy");
    ComponentRegistry::Register<DelayClearModel>("DelayClearModel");
    Window<MainWindow>("MainWindow");
    Window<CoinWindow>("CoinWindow");
    Window<FlyRewardWindow>("FlyRewardWindow");
    Window<FlyWrapperWindow>("FlyWrapperWindow");
    Window<NewWorldWindow>("NewWorldWindow");
    Window<NewFloorWindow>("NewFloorWindow");
    Window<OfflineWindow>("OfflineWindow");
    Window<MsgTipWindow>("MsgTipWindow");
    // No art record goes with this one in the list, unlike the windows around it.
    Window<LoadingWindow>("LoadingWindow");
    Window<AdHintWindow>("AdHintWindow");
    Window<RateWindow>("RateWindow");
    Window<TipGuideWindow>("TipGuideWindow");
    Window<TipNewsWindow>("TipNewsWindow");
    Window<TipGiftWindow>("TipGiftWindow");
    Window<TipGoldItemWindow>("TipGoldItemWindow");
    // From here on the windows with lists and tabs follow, grouped with their art. A row has an
    // item view of its own, such as UpgradeItemArtView, which UpgradeListItemVH points to.
    ComponentRegistry::Register<OSAListArtView>("OSAListArtView");
    ComponentRegistry::Register<UpgradeArtWin>("UpgradeArtWin");
    ComponentRegistry::Register<UpgradeItemArtView>("UpgradeItemArtView");
    Window<UpgradeV2Window>("UpgradeV2Window");
    ComponentRegistry::Register<MissionArtWin>("MissionArtWin");
    ComponentRegistry::Register<MissionItemArtView>("MissionItemArtView");
    Window<MissionV2Window>("MissionV2Window");
    ComponentRegistry::Register<SettingsArtWin>("SettingsArtWin");
    // The languages art stands beside the settings art, but its window is registered further down,
    // after the achievement windows.
    ComponentRegistry::Register<LanguagesArtWin>("LanguagesArtWin");
    Window<SettingsWindow>("SettingsWindow");
    ComponentRegistry::Register<SpinArtWin>("SpinArtWin");
    ComponentRegistry::Register<SpinItemArtView>("SpinItemArtView");
    ComponentRegistry::Register<ShopArtWin>("ShopArtWin");
    ComponentRegistry::Register<ShopItemArtView>("ShopItemArtView");
    Window<SpinWindow>("SpinWindow");
    Window<ShopV2Window>("ShopV2Window");
    ComponentRegistry::Register<AchievementArtWin>("AchievementArtWin");
    ComponentRegistry::Register<AchievementItemArtView>("AchievementItemArtView");
    ComponentRegistry::Register<AchievementCompleteArtWin>("AchievementCompleteArtWin");
    Window<AchievementV2Window>("AchievementV2Window");
    Window<AchievementCompleteWindow>("AchievementCompleteWindow");
    Window<LanguagesWindow>("LanguagesWindow");
    ComponentRegistry::Register<BallsInfoItemArtView>("BallsInfoItemArtView");
    ComponentRegistry::Register<BallsInfoArtWin>("BallsInfoArtWin");
    ComponentRegistry::Register<HeroSelectArtWin>("HeroSelectArtWin");
    Window<BallsInfoWindow>("BallsInfoWindow");
    Window<HeroSelectWindow>("HeroSelectWindow");
}

}  // namespace Kestrel
