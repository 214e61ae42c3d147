// The template fields of the ball world's components.
#include "engine/effects/Animation.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/spline/Spline.h"
#include "framework/scene/ComponentFields.h"
#include "world/BallCheckPoint.h"
#include "world/BallFactory.h"
#include "world/BallHero.h"
#include "world/BallLayout.h"
#include "world/FxEarnProxy.h"
#include "world/WorldComponents.h"

// A score point position is written {"mPos": 3.5, "mIsShow": false}; a missing key keeps its default.
template <>
struct engine::FieldCodec<Kestrel::AccelPosCfg> : engine::ValueCodec<Kestrel::AccelPosCfg> {
    // Fills `out` in place and returns false at the first problem, so keys read before it have
    // already been written. This specialization has to stay above the field lists, since C++
    // requires it to be declared before any use that would instantiate it.
    static bool Parse(const Json::Value& v, Kestrel::AccelPosCfg& out, FieldParse& ctx) {
        if (!v.isObject()) {
            ctx.Fail("expected {\"mPos\": distance, \"mIsShow\": bool}, got " + DescribeJson(v));
            return false;
        }
        // Walking the keys present, instead of asking for the two known ones, is what exposes a
        // misspelling: {"mPos": 3.5} passes and leaves mIsShow alone, while {"mpos": 3.5} fails as
        // an unknown key.
        for (const std::string& key : v.getMemberNames()) {
            if (key == "mPos") {
                if (!FieldCodec<float>::Parse(v[key], out.mPos, ctx)) return false;
            } else if (key == "mIsShow") {
                if (!FieldCodec<bool>::Parse(v[key], out.mIsShow, ctx)) return false;
            } else {
                ctx.Fail("unknown key \"" + key + "\" in a score point position");
                return false;
            }
        }
        return true;
    }
};

namespace Kestrel {

// The list is a function-local static, built on the first call and shared by later ones. The
// strings are the keys templates use, so renaming a member is harmless to existing templates as
// long as its string stays the same.
const engine::FieldList& BallFactory::Fields() {
    static const engine::FieldList fields{
        {"mFaMen", &BallFactory::mFaMen},
        {"mBornLines", &BallFactory::mBornLines},
        {"mBornInterval", &BallFactory::mBornInterval},
        {"mMergeBallPos", &BallFactory::mMergeBallPos},
        {"mMergeEffect", &BallFactory::mMergeEffect},
        {"mUpEffect", &BallFactory::mUpEffect},
        {"mLayoutContainer", &BallFactory::mLayoutContainer},
        {"mBackGroundTex", &BallFactory::mBackGroundTex},
    };
    return fields;
}

// A field's member pointer fixes the type its value is read as, so changing a member's type also
// changes what templates must contain.
const engine::FieldList& BallLayout::Fields() {
    static const engine::FieldList fields{
        {"mCurvySpline", &BallLayout::mCurvySpline},
        {"mAccelPosCfges", &BallLayout::mAccelPosCfges},
        {"mAccelPrefab", &BallLayout::mAccelPrefab},
    };
    return fields;
}

// The key "mIsShow" fills the member _mIsShow; the underscore does not appear in templates.
const engine::FieldList& BallCheckPoint::Fields() {
    static const engine::FieldList fields{
        {"mCheckPointType", &BallCheckPoint::mCheckPointType},
        {"mAnimation", &BallCheckPoint::mAnimation},
        {"mIsTriggerAddCoin", &BallCheckPoint::mIsTriggerAddCoin},
        {"mIsTriggerForce", &BallCheckPoint::mIsTriggerForce},
        {"mForce", &BallCheckPoint::mForce},
        {"mIsShow", &BallCheckPoint::_mIsShow},
    };
    return fields;
}

const engine::FieldList& BallHero::Fields() {
    static const engine::FieldList fields{
        {"mAnimation", &BallHero::mAnimation}, {"mAnimationName", &BallHero::mAnimationName},
        {"mBornSpeed", &BallHero::mBornSpeed}, {"mLadderForce", &BallHero::mLadderForce},
        {"mRigidbody", &BallHero::mRigidbody},
    };
    return fields;
}

// OnClear and mCoroutine are left out because they belong to a running display: the parent comes
// in through SetData, and the handle refers to the wait.
const engine::FieldList& FxEarnProxy::Fields() {
    static const engine::FieldList fields{
        {"mPreStr", &FxEarnProxy::mPreStr},
        {"mImg", &FxEarnProxy::mImg},
        {"txtEarn", &FxEarnProxy::txtEarn},
    };
    return fields;
}

// The string is the name by which a template asks for the component, independent of the C++ class
// name. A new component of this world needs a line here as well as its Fields list.
void RegisterWorldComponents() {
    engine::ComponentRegistry::Register<BallFactory>("BallFactory");
    engine::ComponentRegistry::Register<BallLayout>("BallLayout");
    engine::ComponentRegistry::Register<BallCheckPoint>("BallCheckPoint");
    engine::ComponentRegistry::Register<BallHero>("BallHero");
    engine::ComponentRegistry::Register<FxEarnProxy>("FxEarnProxy");
}

}  // namespace Kestrel
