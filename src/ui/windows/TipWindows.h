#pragma once

#include <memory>
#include <optional>

#include "engine/core/Routine.h"
#include "ui/core/BaseWindowWrapper.h"

namespace Kestrel {

struct TipInfo;
class TipGuideArtWin;
class TipNewsArtWin;
class TipGiftArtWin;
class TipGoldItemArtWin;

// The base of the four tip windows: each keeps the tip it was opened with and hands it back to the
// tips manager when it closes, which lets the manager offer another of that kind.
template <class T>
class TipWindowBase : public BaseWindowWrapper<T> {
public:
    using BaseWindowWrapper<T>::OpenWindow;
    static void OpenWindow(std::shared_ptr<TipInfo> tip);
    void OnPreClose() override;

    std::shared_ptr<TipInfo> mTipInfo;
};

// Points the player at another feature; its button opens that feature's window.
class TipGuideWindow : public TipWindowBase<TipGuideWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void InitMsg() override;
    void ClearMsg() override;
    void Refresh();
    void OnOKClick();
    void OnCloseClick();

    TipGuideArtWin* mTipGuideArtWin = nullptr;
};

class TipNewsWindow : public TipWindowBase<TipNewsWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void InitMsg() override;
    void ClearMsg() override;
    void Refresh();
    void OnOKClick();

    TipNewsArtWin* mTipNewsArtWin = nullptr;
};

// A cash gift: take it (the button shows after two seconds) or take ten times as much for a video.
class TipGiftWindow : public TipWindowBase<TipGiftWindow> {
public:
    static void OpenWindow(std::shared_ptr<TipInfo> tip);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Refresh();
    void OnOKClick();
    void OnADClick();
    void Collect(float multiple);

    TipGiftArtWin* mTipGiftArtWin = nullptr;
    double reward = 0.0;
    float adMul = 10.0f;
    std::optional<engine::RoutineHandle> coDelay;

private:
    engine::Routine ShowOKLater();
};

// A gold ball the player sells for cash.
class TipGoldItemWindow : public TipWindowBase<TipGoldItemWindow> {
public:
    static void OpenWindow(std::shared_ptr<TipInfo> tip);

    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void InitMsg() override;
    void ClearMsg() override;
    void Refresh();
    void OnSellClick();

    TipGoldItemArtWin* mTipGoldItemArtWin = nullptr;
    double reward = 0.0;
};

}  // namespace Kestrel
