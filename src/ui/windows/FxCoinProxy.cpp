/*
 * Moves one pooled coin through two tweens: out to a random point around its start, then on to the
 * target, after which it recycles itself. SetData must precede Spawn, and canCollect guards the
 * step between the two flights.
 */
#include "ui/windows/FxCoinProxy.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenDriver.h"
#include "framework/pool/ObjectPool.h"
#include "framework/scene/UtilScene.h"
#include "ui/core/UiElements.h"

namespace Kestrel {

void FxCoinProxy::SetData(const std::string& icon) {
    if (!imgCoin) imgCoin = Util::GetChildControl<engine::Image>(gameObject(), "imgIcon");
    Ui::SetSprite(imgCoin, icon);
    canCollect = false;
    gameObject()->SetActive(true);
}

void FxCoinProxy::Spawn(const glm::vec3& spawn, const glm::vec3& target, float radius, float size) {
    engine::Transform& t = gameObject()->transform();
    t.SetPosition(spawn);
    spawnPos = spawn;
    targetPos = target;
    t.SetLocalScale(glm::vec3(size));
    const float angle = float(engine::Random::Range(0, 361));
    // Rotates the point straight above the start by a random angle, which puts the coins on a
    // circle of the given radius.
    flyPos = Util::GetRotPos(spawn + glm::vec3(0.0f, radius, 0.0f), spawn, angle, false);
    engine::TweenDriver* tweens = engine::TweenDriver::Current();
    if (!tweens) {
        ClearData();
        return;
    }
    // Wider bursts take longer: a radius of 0.75 gives 0.375 seconds.
    tweener = tweens->Move(&t, flyPos, radius / 2.0f).OnComplete([this] {
        canCollect = true;
        Collect();
    });
}

void FxCoinProxy::Collect() {
    // Ignores a touch during the burst and a second call once the coin is on its way.
    if (!canCollect) return;
    canCollect = false;
    tweener.Kill();
    engine::TweenDriver* tweens = engine::TweenDriver::Current();
    if (!tweens) {
        ClearData();
        return;
    }
    engine::Transform& t = gameObject()->transform();
    // Constant speed: 10 units at speed 5 take 2 seconds.
    const float duration = glm::distance(t.Position(), targetPos) / speed;
    tweener = tweens->Move(&t, targetPos, duration).OnComplete([this] { ClearData(); });
}

void FxCoinProxy::PointerEnter() {
    Collect();
}

void FxCoinProxy::ClearData() {
    tweener.Kill();
    ObjectPool::Instance()->Recycle(gameObject());
}

}  // namespace Kestrel
