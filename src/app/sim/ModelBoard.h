#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/sim/BoardCalibration.h"
#include "world/BoardStandIn.h"

namespace kestrel {

// The fast simulation's board: no balls, no physics. Each ball of the factory's data reaches the
// board and scores at the calibration's measured rates for the board's layout level and ball
// count, crediting each touch through the ball's own data (`HeroInfo::TriggerAddCoin`), as a ball
// on physics does; it may merge once it has reached the board (`mCanMerge`). A summoned or re-made
// ball waits the measured time to its first touch, a merged one the merge's duration; balls shown
// together enter one per spawn step. Like the board, it offers a locked factory's unlock on screen.
class ModelBoard final : public Kestrel::BoardStandIn {
public:
    explicit ModelBoard(BoardCalibration calibration) : mCalibration(std::move(calibration)) {}

    void Show(Kestrel::FactoryInfo* factory) override;
    void AddHero(int32_t heroID) override;
    void MergeHero(int32_t newHeroID, const std::vector<int32_t>& dels) override;
    void ReloadHero(int32_t heroID, bool isCreate) override;
    void ReloadLayout() override {}
    void LogicUpdate() override;

    const BoardCalibration& Calibration() const { return mCalibration; }

private:
    struct Ball {
        double untilBoard = 0.0;       // seconds until it reaches the board
        double untilFirstTouch = 0.0;  // seconds until its first touch
        double touchDebt = 0.0;        // fractional touches owed since the last credit
        bool started = false;          // has made its first touch
    };
    void Enter(int32_t heroID, double toBoard, double toFirstTouch);
    static void ShowLockState(Kestrel::FactoryInfo& factory);

    BoardCalibration mCalibration;
    Kestrel::FactoryInfo* mFactory = nullptr;
    std::unordered_map<int32_t, Ball> mBalls;
};

}  // namespace kestrel
