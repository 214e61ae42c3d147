#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {
class GameObject;
class Spline;
}  // namespace engine

namespace Kestrel {

class BallFactory;

// Where a score point sits: a distance along the layout's spline, and whether it is shown.
struct AccelPosCfg {
    float mPos = 0.0f;
    bool mIsShow = true;
};

// The board layout of one layout level: its geometry comes with the template; the score points
// are placed along the track's spline at the distances the template lists, 0.1 s after the layout
// is first placed, and stay with the layout object across pool reuse.
class BallLayout : public engine::Component {
public:
    engine::Spline* mCurvySpline = nullptr;
    std::vector<AccelPosCfg> mAccelPosCfges;
    std::string mAccelPrefab = "ScorePointForRoundAccel";
    std::vector<engine::GameObject*> mScorePoints;

    void SetData(BallFactory* factory);
    void CreateScorePointView();
    // Back to the pool, with the score points under it.
    virtual void ClearData();

    static const engine::FieldList& Fields();
};

}  // namespace Kestrel
