#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "framework/events/BroadcastCallBack.h"
#include "ui/core/BaseWindowWrapper.h"

namespace Kestrel {

class CoinArtWin;
struct LGCoinFly;
struct LGCoinOptChange;
struct LGDiamondChange;

// The cash counter above the main window; plays the coin-fly burst when a reward is collected.
class CoinWindow : public BaseWindowWrapper<CoinWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnCoinFly(const LGCoinFly& e);
    void ShowFlyEffect(const glm::vec3& start, const glm::vec3& final, float radius, int count,
                       const std::string& icon);
    void RefreshCoin();

    CoinArtWin* mCoinArtWin = nullptr;

private:
    void OnCoinOptChange(const LGCoinOptChange&) { RefreshCoin(); }
    void OnDiamondChange(const LGDiamondChange&) { RefreshCoin(); }
    void OnFacChange(SendArgs objs);
};

}  // namespace Kestrel
