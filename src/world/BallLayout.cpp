/*
 * Puts a layout's score points on its track. SetData only schedules the work; CreateScorePointView
 * then takes one pooled object per configured distance and sets its position, rotation and
 * visibility. The filled mScorePoints list marks the work as done.
 */
#include "world/BallLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/spline/Spline.h"
#include "framework/pool/ObjectPool.h"
#include "framework/timing/Call.h"
#include "framework/timing/Simulation.h"
#include "world/BallCheckPoint.h"
#include "world/WorldPaths.h"

namespace Kestrel {

void BallLayout::SetData(BallFactory* factory) {
    (void)factory;  // the layout needs nothing of its board
    // The spline answers in world space: wait until the layout has settled under its board.
    Simulation::ScheduleCall(0.1, [this] { CreateScorePointView(); });
}

void BallLayout::CreateScorePointView() {
    // Points from an earlier placement are still children of this object, so a reused layout must
    // not add a second set. After a failure on the spline the list stays empty, and a later
    // SetData tries again.
    if (!mScorePoints.empty() || mAccelPosCfges.empty()) return;
    if (!mCurvySpline || !mCurvySpline->IsInitialized()) {
        engine::Log::Error("BallLayout {}: no track spline to place {} score points on", gameObject()->Name(),
                           mAccelPosCfges.size());
        return;
    }
    const std::string& folder = ProjectFolder(kScorePointFolder);
    for (const AccelPosCfg& cfg : mAccelPosCfges) {
        engine::GameObject* point = ObjectPool::Instance()->Get(folder, mAccelPrefab, gameObject(), false);
        if (!point) continue;  // the pool reported the missing template
        engine::Transform& t = point->transform();
        t.SetPosition(mCurvySpline->PointAtDistance(cfg.mPos));
        // Orientation is asked by spline parameter, not by distance, hence the conversion.
        // Clamping holds a distance beyond an end at that end.
        const float at = mCurvySpline->DistanceToParameter(cfg.mPos, engine::SplineClamping::Clamp);
        t.SetRotation(mCurvySpline->OrientationAt(at, true));
        if (auto* checkPoint = point->GetComponent<BallCheckPoint>())
            checkPoint->SetData(cfg.mIsShow);
        else
            engine::Log::Error("BallLayout {}: score point {} has no BallCheckPoint", gameObject()->Name(),
                               point->Name());
        mScorePoints.push_back(point);
    }
}

void BallLayout::ClearData() {
    ObjectPool::Instance()->Recycle(gameObject(), true);
}

}  // namespace Kestrel
