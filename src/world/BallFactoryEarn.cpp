// The board's floating earn texts.
#include <algorithm>

#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/TextMesh.h"
#include "framework/camera/CameraMgr.h"
#include "framework/numbers/Util.h"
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
    for (int tries = 0; tries < 16; ++tries) {
        const glm::vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f));
        const float length = glm::length(p);
        if (length > 1e-3f && length <= 1.0f) return p / length;
    }
    return glm::vec3(0.0f, 1.0f, 0.0f);
}

bool Overlap(const ScreenRect& a, const ScreenRect& b, float gap) {
    return a.mLeft < b.mRight + gap && b.mLeft < a.mRight + gap && a.mTop < b.mBottom + gap &&
           b.mTop < a.mBottom + gap;
}

}  // namespace

ScreenRect BallFactory::EarnTextRect(const glm::vec3& position, float lineHeight, size_t characters,
                                     const CameraView& view) {
    // A line's glyphs are a little narrower than they are tall; digits and signs about 0.6 of it.
    const float halfWidth = 0.3f * lineHeight * float(std::max<size_t>(characters, 1));
    const float halfHeight = 0.5f * lineHeight;
    const glm::vec3 centre = view.WorldToScreen(position);
    const glm::vec3 right = view.WorldToScreen(position + view.Right() * halfWidth);
    const glm::vec3 up = view.WorldToScreen(position + view.Up() * halfHeight);
    const float w = glm::length(glm::vec2(right - centre));
    const float h = glm::length(glm::vec2(up - centre));
    return {centre.x - w, centre.y - h, centre.x + w, centre.y + h};
}

ScreenRect BallFactory::EarnTextRect(const FxEarnProxy& text, const CameraView& view) {
    const engine::TextMesh* mesh = text.txtEarn;
    const float scale = text.transform()->LossyScale().x;
    return EarnTextRect(text.transform()->Position(), (mesh ? mesh->mFontSize : 1.0f) * scale,
                        mesh ? mesh->mText.size() : 1, view);
}

void BallFactory::ShowEarn(int32_t heroID, double gain, const glm::vec3& offset) {
    if (!DataMgr::IsEnabled()) return;
    const DataMgr* data = DataMgr::Instance();
    if (!data->mIsShowFlyTxt) return;
    BallHero* hero = GetHeroViewWithID(heroID);
    if (!hero) return;
    const glm::vec3 at = hero->transform()->Position() + data->FlyEarnTxtOffset +
                         OnUnitSphere() * data->FlyEarnTxtRandom + offset;
    const int32_t level = mFacInfo() ? mFacInfo()->mLayoutLevel() : 1;
    const float scale = data->FlyTxtBaseScale + data->FlyTxtMultiByLevel * float(level - 1);
    // A touch whose text would lie over a text still showing adds to that one: many touches close
    // together read as one sum instead of a stack of numbers on top of each other.
    const CameraView view = CameraMgr::Instance()->MainView();
    mEarnScratch.clear();
    mEarnScratch += '+';
    Util::AppendShortStr(mEarnScratch, gain, true);
    for (IFlyTxtChild* child : earnProxyList) {
        auto* shown = dynamic_cast<FxEarnProxy*>(child);
        if (!shown || !shown->txtEarn) continue;
        // Every earn text comes from one template: a shown one tells the new one's line height.
        const float lineHeight = shown->txtEarn->mFontSize * scale;
        const ScreenRect rect = EarnTextRect(at, lineHeight, mEarnScratch.size(), view);
        if (!Overlap(rect, EarnTextRect(*shown, view), kEarnTextGap)) continue;
        shown->AddGain(gain);
        return;
    }
    engine::GameObject* text = ObjectPool::Instance()->Get(kParticleFolder, kCoinFlyTxt, nullptr, false);
    if (!text) return;
    engine::Transform& t = text->transform();
    t.SetPosition(at);
    t.SetLocalScale(glm::vec3(scale));
    CameraMgr::Instance()->LookCamera(&t);
    auto* proxy = Util::AddMissingComponent<FxEarnProxy>(text);
    proxy->SetData(gain, this, FxEarnType::Default, true);
    if (std::find(earnProxyList.begin(), earnProxyList.end(), proxy) == earnProxyList.end())
        earnProxyList.push_back(proxy);
}

void BallFactory::HideEarn(IFlyTxtChild* child) {
    auto it = std::find(earnProxyList.begin(), earnProxyList.end(), child);
    if (it != earnProxyList.end()) earnProxyList.erase(it);
}

}  // namespace Kestrel
