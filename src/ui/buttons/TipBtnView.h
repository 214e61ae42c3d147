#pragma once

#include <memory>

namespace Kestrel {

class TipBtnArtView;
struct TipInfo;

// One offered tip on the main screen: its icon on a button that opens the tip's window.
class TipBtnView {
public:
    explicit TipBtnView(TipBtnArtView* view);
    ~TipBtnView();
    TipBtnView(const TipBtnView&) = delete;
    TipBtnView& operator=(const TipBtnView&) = delete;

    void Show(std::shared_ptr<TipInfo> tip);
    // Opens the window of the tip's kind, then forgets the tip and hides the button.
    void OnClick();
    bool IsShown() const;

    TipBtnArtView* mTipBtnArtView;
    std::shared_ptr<TipInfo> mTipInfo;
};

}  // namespace Kestrel
