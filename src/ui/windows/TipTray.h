#pragma once

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace Kestrel {

class TipBtnView;
struct LGEventShowTip;

// The column of tip buttons on the main screen: each offered tip takes a free slot, and the shown
// slots stack from the top without gaps.
class TipTray {
public:
    // Every TipBtnArtView under `container` becomes a slot, in child order.
    explicit TipTray(engine::GameObject* container);
    ~TipTray();
    TipTray(const TipTray&) = delete;
    TipTray& operator=(const TipTray&) = delete;

    void LogicUpdate();
    int ShownCount() const;

    std::vector<std::unique_ptr<TipBtnView>> mSlots;

private:
    void OnShowTip(const LGEventShowTip& e);
    void Arrange();
    std::vector<float> mSlotY;  // the template's slot positions, top first
};

}  // namespace Kestrel
