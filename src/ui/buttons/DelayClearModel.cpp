/*
 * Places a pooled effect at a position and hands it back to the pool after a delay. PlayEffect
 * attaches the component if needed, SetData starts the wait, and ClearData recycles the object.
 */
#include "ui/buttons/DelayClearModel.h"

#include "engine/core/GameObject.h"
#include "engine/resources/TemplateFields.h"
#include "framework/pool/ObjectPool.h"
#include "framework/scene/UtilScene.h"

namespace Kestrel {

const engine::FieldList& DelayClearModel::Fields() {
    static const engine::FieldList fields{{"mDelay", &DelayClearModel::mDelay}};
    return fields;
}

engine::GameObject* DelayClearModel::PlayEffect(const std::string& effectFile, const glm::vec3& pos,
                                                float dealy) {
    engine::GameObject* effect = ObjectPool::Instance()->Get(effectFile, nullptr, false);
    if (!effect) return nullptr;
    effect->transform().SetPosition(pos);
    Util::AddMissingComponent<DelayClearModel>(effect)->SetData(dealy);
    return effect;
}

// Stops the earlier wait first. If 5 seconds are running and SetData(2) comes, only the 2-second
// wait may recycle the object.
void DelayClearModel::SetData(float delay) {
    mDelay = delay;
    StopCoroutine(mRoutine);
    mRoutine = StartCoroutine(Delay());
}

engine::Routine DelayClearModel::Delay() {
    co_await engine::WaitForSeconds(mDelay);
    ClearData();
}

void DelayClearModel::ClearData() {
    ObjectPool::Instance()->Recycle(gameObject(), true);
}

}  // namespace Kestrel
