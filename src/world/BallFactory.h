#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"
#include "framework/camera/CameraFraming.h"
#include "framework/camera/CameraView.h"
#include "framework/timing/CountDown.h"
#include "world/FlyTxt.h"

namespace engine {
class Animation;
class ParticleEffect;
class Spline;
}  // namespace engine

namespace Kestrel {

class BallHero;
class BallLayout;
class FactoryInfo;
class FxEarnProxy;
class HeroInfo;
class MergeAnimProxy;

// The board of one factory on screen: its born line and gate, the layout of its layout level, one
// ball per ball of the factory's data, the merges running on it and the earn texts above its
// balls. It follows the data and never changes it; the balls credit cash on their own.
class BallFactory : public engine::Component, public IFlyTxtParent {
public:
    // Set on the template.
    engine::Animation* mFaMen = nullptr;
    engine::Spline* mBornLines = nullptr;
    float mBornInterval = 1.0f;
    engine::Transform* mMergeBallPos = nullptr;
    engine::ParticleEffect* mMergeEffect = nullptr;
    engine::ParticleEffect* mUpEffect = nullptr;
    engine::Transform* mLayoutContainer = nullptr;
    std::string mBackGroundTex;

    // Run-time.
    FactoryInfo* mFacInfo() const { return _mFacInfo; }
    BallLayout* mLayout = nullptr;
    // The map's nodes come from a pool of their own: a ball leaving and a ball re-made every second
    // reuse the same few nodes instead of allocating.
    std::pmr::unsynchronized_pool_resource mHeroNodes;
    std::pmr::map<int32_t, BallHero*> mHeros{&mHeroNodes};
    std::vector<IFlyTxtChild*> earnProxyList;
    std::vector<std::shared_ptr<MergeAnimProxy>> mBallMergeAnims;
    CountDown mCountDown;

    BallFactory();
    ~BallFactory() override;

    // Where a ball enters the born line and where it leaves it for the board (world space).
    glm::vec3 mBornPos() const;
    glm::vec3 mFinalPos() const;
    glm::vec3 mMergePos() const;
    // The height of the board's lowest fixed part: a ball below it has left the machine.
    float LowerEdge() const { return mLowerEdge; }

    void SetData(FactoryInfo* facInfo);
    void LogicUpdate();
    // The spawn step: re-makes the first ball of the data that has no ball on the board.
    void FixedLogicUpdate();
    void CreateHeroView();
    BallHero* GenHero(const std::shared_ptr<HeroInfo>& heroInfo);
    void AddHeroView(int32_t heroID);
    void OnMergeHero(int32_t newHeroID, const std::vector<int32_t>& dels);
    void OnReloadHero(int32_t heroID, bool isCreate);
    void OnReloadLayout();
    void CreateLayoutView();
    void ClearLayoutView();
    void ClearHero(int32_t heroID);
    void ClearHeros();
    void ClearData();
    void ShowEarn(int32_t heroID, double gain, const glm::vec3& offset);
    void HideEarn(IFlyTxtChild* child) override;
    // The window rectangle of an earn text: of one showing, or of one with its line height (world
    // units) and length at `position`, as `view` sees it.
    static ScreenRect EarnTextRect(const FxEarnProxy& text, const CameraView& view);
    static ScreenRect EarnTextRect(const glm::vec3& position, float lineHeight, std::string_view text,
                                   const CameraView& view);
    void TriggerBornAnim();

    engine::Transform* HeroParent() const;
    BallHero* GetHeroViewWithID(int32_t heroID) const;

    static const engine::FieldList& Fields();

private:
    void ShowLockState();
    void FinishMerge(MergeAnimProxy* anim, const std::vector<BallHero*>& collected, BallHero* newBall,
                     int32_t newHeroID);

    // The pixels kept between two earn texts.
    static constexpr float kEarnTextGap = 2.0f;
    std::string mEarnScratch;  // the text a new touch would show, kept to allocate once

    FactoryInfo* _mFacInfo = nullptr;
    float mLowerEdge = -std::numeric_limits<float>::infinity();
};

}  // namespace Kestrel
