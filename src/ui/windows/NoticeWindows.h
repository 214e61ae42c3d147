#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/core/BaseWindowWrapper.h"

namespace Kestrel {

class NewWorldArtWin;
class NewFloorArtWin;
class OfflineArtWin;
class AdHintArtWin;
class RateArtWin;
class ModelShowView;
struct LGCoinOptChange;

// Shown over the board of a locked factory with its unlock price. It has no close button: the
// board closes it once the factory is unlocked or the player moves to an unlocked one.
class NewWorldWindow : public BaseWindowWrapper<NewWorldWindow> {
public:
    using BaseWindowWrapper::OpenWindow;
    static void OpenWindow(double unlockCost);

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void RefreshBtn();
    void OnEnterClick();

    NewWorldArtWin* mNewWorldArtWin = nullptr;

private:
    void OnCoinChange(const LGCoinOptChange&) { RefreshBtn(); }
};

// What the last new-level notice was asked to show, and how many were asked for in this run.
struct NewFloorRequest {
    int32_t count = 0;
    int32_t level = 0;
    std::string path;
    double unitPrice = 0.0;
    bool showAD = false;
};

// The new-level notice a merge opens when it makes a new highest ball level.
class NewFloorWindow : public BaseWindowWrapper<NewFloorWindow> {
public:
    NewFloorWindow();
    ~NewFloorWindow() override;
    using BaseWindowWrapper::OpenWindow;
    // `path` is the resource path of the level's display model, `unitPrice` its base unit price.
    static void OpenWindow(int32_t level, const std::string& path, double unitPrice, bool showAD);

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnOKClick();
    void OnMore();

    NewFloorArtWin* mNewFloorArtWin = nullptr;
    int32_t mHeroLV = 0;
    bool mShowAD = false;
    std::string mModelPath;
    double mUnitPrice = 0.0;
    std::unique_ptr<ModelShowView> mModelShowView;  // over the record's model slot

    // The last notice asked for, shown or not (for the logic's tests and the summary).
    static inline NewFloorRequest sLastRequest;
};

// Asks the player to rate the game in the store; "yes" opens the platform's rating dialog.
class RateWindow : public BaseWindowWrapper<RateWindow> {
public:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnYesClick();
    void OnNoClick();

    RateArtWin* mRateArtWin = nullptr;
};

// Offers more of the income earned while the player was away; the base part was already paid.
class OfflineWindow : public BaseWindowWrapper<OfflineWindow> {
public:
    using BaseWindowWrapper::OpenWindow;
    static void OpenWindow(int64_t seconds);

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick();
    void OnADClick();
    void OnDiamondClick();
    void SuccessAD();
    void Collect(int multiple);

    OfflineArtWin* mOfflineArtWin = nullptr;
    double reward = 0.0;
};

// Announces an automatic interstitial and pays ten seconds of income for it; the claim button is
// its only way out.
class AdHintWindow : public BaseWindowWrapper<AdHintWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClaim();

    AdHintArtWin* mAdHintArtWin = nullptr;
    double mRewardVal = 0.0;
};

// Shown while the game starts; it ties the UI terms' language to the game's at start-up.
class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    void InitMsg() override;
    void ClearMsg() override;
};

}  // namespace Kestrel
