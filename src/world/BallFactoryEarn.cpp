// The board's floating earn texts.
#include <algorithm>
#include <limits>
#include <string_view>

#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldFont.h"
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
    // Draws points in a cube and keeps those inside the unit sphere, then scales them to length 1;
    // scaling all cube points would favour the corners. About 52 percent of draws are kept, so 16
    // misses in a row happen about 7 times in a million. Tiny lengths are refused to keep the
    // division sound.
    for (int tries = 0; tries < 16; ++tries) {
        const glm::vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f));
        const float length = glm::length(p);
        if (length > 1e-3f && length <= 1.0f) return p / length;
    }
    return glm::vec3(0.0f, 1.0f, 0.0f);
}

// Two rectangles count as overlapping when they are less than gap apart on both axes. With a gap
// of 2 and a right edge at 100, a left edge at 101 overlaps and one at 102 does not.
bool Overlap(const ScreenRect& a, const ScreenRect& b, float gap) {
    return a.mLeft < b.mRight + gap && b.mLeft < a.mRight + gap && a.mTop < b.mBottom + gap &&
           b.mTop < a.mBottom + gap;
}

}  // namespace

// Measures the text in line heights, spans that box along the camera's right and up directions,
// and returns the bounds of its four projected corners. Without the font, "+1.5K" is 5 x 0.6 = 3
// wide and 0.75 tall; at a line height of 0.4 that makes 1.2 by 0.3 world units.
ScreenRect BallFactory::EarnTextRect(const glm::vec3& position, float lineHeight, std::string_view text,
                                     const CameraView& view) {
    // The glyphs' box as the scene's text draws them: centred across, standing on the position,
    // in line heights; without the font, digits of about 0.6 of a line and 0.75 tall.
    float width = 0.6f * float(std::max<size_t>(text.size(), 1));
    float low = 0.0f, high = 0.75f;
    engine::WorldFont& font = engine::WorldFont::Instance();
    if (font.Ready()) {
        width = font.Width(text.data(), text.size());
        // Both start again at 0, so the box includes the baseline and grows only by glyphs with a
        // height; a space adds width alone.
        low = 0.0f;
        high = 0.0f;
        for (char c : text)
            if (const engine::WorldFont::Glyph* g = font.Find(c); g && g->mSize.y > 0.0f) {
                low = std::min(low, g->mOffset.y);
                high = std::max(high, g->mOffset.y + g->mSize.y);
            }
    }
    // Starts inside out, so the first corner sets all four sides.
    ScreenRect rect{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of corner picks left or right and bit 1 picks low or high, so 0 to 3 visit each
        // corner once.
        const float x = (corner & 1 ? 0.5f : -0.5f) * width * lineHeight;
        const float y = (corner & 2 ? high : low) * lineHeight;
        const glm::vec3 p = view.WorldToScreen(position + view.Right() * x + view.Up() * y);
        rect.mLeft = std::min(rect.mLeft, p.x);
        rect.mRight = std::max(rect.mRight, p.x);
        rect.mTop = std::min(rect.mTop, p.y);
        rect.mBottom = std::max(rect.mBottom, p.y);
    }
    return rect;
}

ScreenRect BallFactory::EarnTextRect(const FxEarnProxy& text, const CameraView& view) {
    const engine::TextMesh* mesh = text.txtEarn;
    if (!mesh) return {};
    // World scale times font size gives the line height; the absolute value keeps it positive
    // under a mirrored scale.
    const float lineHeight = mesh->mFontSize * std::abs(text.transform()->LossyScale().y);
    return EarnTextRect(text.transform()->Position(), lineHeight, mesh->mText, view);
}

// Shows the gain of one touch, either added to a text already there or as a new one from the pool.
// It does nothing when data is not enabled, the texts are switched off or the ball has left
// mHeros.
void BallFactory::ShowEarn(int32_t heroID, double gain, const glm::vec3& offset) {
    if (!DataMgr::IsEnabled()) return;
    const DataMgr* data = DataMgr::Instance();
    if (!data->mIsShowFlyTxt) return;
    BallHero* hero = GetHeroViewWithID(heroID);
    if (!hero) return;
    const glm::vec3 at = hero->transform()->Position() + data->FlyEarnTxtOffset +
                         OnUnitSphere() * data->FlyEarnTxtRandom + offset;
    const int32_t level = mFacInfo() ? mFacInfo()->mLayoutLevel() : 1;
    // Level 1 gets the base scale and each further level adds a step: base 1.0 and step 0.1 give
    // 1.2 at level 3. A board without data counts as level 1.
    const float scale = data->FlyTxtBaseScale + data->FlyTxtMultiByLevel * float(level - 1);
    // A touch whose text would lie over a text still showing adds to that one: many touches close
    // together read as one sum instead of a stack of numbers on top of each other.
    const CameraView view = CameraMgr::Instance()->MainView();
    // Built before the search, since the width of the new text decides what it would cover.
    mEarnScratch.clear();
    mEarnScratch += '+';
    Util::AppendShortStr(mEarnScratch, gain, true);
    for (IFlyTxtChild* child : earnProxyList) {
        auto* shown = dynamic_cast<FxEarnProxy*>(child);
        if (!shown || !shown->txtEarn) continue;
        // Every earn text comes from one template: a shown one tells the new one's line height.
        const float lineHeight = shown->txtEarn->mFontSize * scale;
        const ScreenRect rect = EarnTextRect(at, lineHeight, mEarnScratch, view);
        if (!Overlap(rect, EarnTextRect(*shown, view), kEarnTextGap)) continue;
        // The first overlapping text in list order takes the whole gain, and the return keeps a
        // second one from counting it too.
        shown->AddGain(gain);
        return;
    }
    engine::GameObject* text = ObjectPool::Instance()->Get(kParticleFolder, kCoinFlyTxt, nullptr, false);
    if (!text) return;
    engine::Transform& t = text->transform();
    t.SetPosition(at);
    t.SetLocalScale(glm::vec3(scale));
    CameraMgr::Instance()->LookCamera(&t);
    // A pooled object may have kept the component from an earlier use, so it is added only if
    // missing.
    auto* proxy = Util::AddMissingComponent<FxEarnProxy>(text);
    proxy->SetData(gain, this, FxEarnType::Default, true);
    // Keeps each text in the list once, because HideEarn erases a single entry.
    if (std::find(earnProxyList.begin(), earnProxyList.end(), proxy) == earnProxyList.end())
        earnProxyList.push_back(proxy);
}

// Takes the text off the list, so later touches no longer add to it; a text not listed is ignored.
void BallFactory::HideEarn(IFlyTxtChild* child) {
    auto it = std::find(earnProxyList.begin(), earnProxyList.end(), child);
    if (it != earnProxyList.end()) earnProxyList.erase(it);
}

}  // namespace Kestrel
