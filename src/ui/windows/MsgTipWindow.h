#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "ui/core/BaseWindowWrapper.h"

namespace Kestrel {

class MsgTipArtWin;

// The short self-closing notice every refusal shows: readable for 1.5 s, then its closing animation,
// gone 0.5 s later. The close button only shortens the first phase.
class MsgTipWindow : public BaseWindowWrapper<MsgTipWindow> {
public:
    // Shows `titleStr`; an open notice takes the new text without restarting its time.
    static void ShowTip(std::string_view titleStr);
    // The last text shown and how many were asked for in this run (for the summary and tests).
    static const std::string& LastTip() { return sLastTip; }
    static int TipCount() { return sTipCount; }

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

    void OnCloseClick();
    bool IsClosing() const { return coDelay.has_value(); }

    MsgTipArtWin* mMsgTipArtWin = nullptr;
    float curTime = 0.0f;
    float closeTime = 1.5f;
    std::optional<engine::RoutineHandle> coDelay;

private:
    engine::Routine DelayClose();
    static inline std::string sLastTip;
    static inline int sTipCount = 0;
};

}  // namespace Kestrel
