// The board's floating earn texts.
#include <algorithm>

#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/camera/CameraMgr.h"
#include "framework/pool/ObjectPool.h"
#include "framework/scene/UtilScene.h"
#include "world/BallFactory.h"
#include "world/BallHero.h"
#include "world/FxEarnProxy.h"
#include "world/WorldPaths.h"

namespace Kestrel {

namespace {

// A uniformly random point on the unit sphere.
glm::vec3 OnUnitSphere() {
    // Picks points in a cube and keeps those inside the unit ball, since scaling every cube point
    // to length 1 would favour the corners. A point (0.6, 0, 0.6) has length about 0.85 and
    // becomes about (0.71, 0, 0.71). Roughly half the tries succeed, so the fixed direction after
    // 16 misses is very rare. Tiny lengths are refused to keep the division stable.
    for (int tries = 0; tries < 16; ++tries) {
        const glm::vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f));
        const float length = glm::length(p);
        if (length > 1e-3f && length <= 1.0f) return p / length;
    }
    return glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

void BallFactory::ShowEarn(int32_t heroID, double gain, const glm::vec3& offset) {
    if (!DataMgr::IsEnabled()) return;
    const DataMgr* data = DataMgr::Instance();
    if (!data->mIsShowFlyTxt) return;
    BallHero* hero = GetHeroViewWithID(heroID);
    if (!hero) return;
    engine::GameObject* text = ObjectPool::Instance()->Get(kParticleFolder, kCoinFlyTxt, nullptr, false);
    if (!text) return;
    engine::Transform& t = text->transform();
    t.SetPosition(hero->transform()->Position() + data->FlyEarnTxtOffset +
                  OnUnitSphere() * data->FlyEarnTxtRandom + offset);
    const int32_t level = mFacInfo() ? mFacInfo()->mLayoutLevel() : 1;
    // Level 1 gives the base scale alone, and level 3 adds FlyTxtMultiByLevel twice. Without
    // factory data the level counts as 1.
    t.SetLocalScale(glm::vec3(data->FlyTxtBaseScale + data->FlyTxtMultiByLevel * float(level - 1)));
    CameraMgr::Instance()->LookCamera(&t);
    auto* proxy = Util::AddMissingComponent<FxEarnProxy>(text);
    proxy->SetData(gain, this, FxEarnType::Default, true);
    // A reused text can bring back a proxy that is still listed. Keeping each proxy in the list
    // once lets HideEarn stop at its first match.
    if (std::find(earnProxyList.begin(), earnProxyList.end(), proxy) == earnProxyList.end())
        earnProxyList.push_back(proxy);
}

void BallFactory::HideEarn(IFlyTxtChild* child) {
    auto it = std::find(earnProxyList.begin(), earnProxyList.end(), child);
    if (it != earnProxyList.end()) earnProxyList.erase(it);
}

}  // namespace Kestrel
