// The ball world's templates as the game loads them: every name the tables give exists, loads
// without a problem, and carries the components and references the ball world expects.
#include <set>
#include <string>

#include "WorldGame.h"
#include "engine/core/GameObject.h"
#include "engine/effects/Animation.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Template.h"
#include "engine/spline/Spline.h"
#include "refdata/tables/RefFactory.h"
#include "refdata/tables/RefHero.h"
#include "refdata/tables/RefLayout.h"
#include "world/BallCheckPoint.h"
#include "world/BallFactory.h"
#include "world/BallHero.h"
#include "world/BallLayout.h"
#include "world/FxEarnProxy.h"
#include "world/WorldPaths.h"
#include "world/WorldTags.h"

using namespace Kestrel;
using namespace world_test;

namespace {

// The tests walk the reference tables and read the log capture, so they need the started game that
// the base fixture sets up before each test.
class Templates : public WorldGame {
protected:
    // Loads and makes a copy; the template and the copy must report no problem.
    engine::GameObject* Make(const std::string& path) {
        // A helper that returns a value cannot use the ASSERT macros, so a failed load is recorded
        // and null is returned. That is why callers assert the result again before they use it.
        auto made = engine::Template::Load(path);
        EXPECT_NE(made, nullptr) << path;
        if (!made) return nullptr;
        EXPECT_TRUE(made->Errors().empty())
            << path << ": " << (made->Errors().empty() ? "" : made->Errors()[0]);
        // A reference to a component the object lacks is reported when a copy is made.
        const size_t missing = log.Count("left empty");
        engine::GameObject* object = made->Instantiate();
        // The count is taken just before the copy and compared just after, so matching messages
        // logged earlier, by the game's start or by a previous row, do not fail this template.
        EXPECT_EQ(log.Count("left empty"), missing) << path;
        return object;
    }
    static std::string Path(std::string_view folder, const std::string& name) {
        return ProjectFolder(folder) + "/" + name;
    }
};

}  // namespace

TEST_F(Templates, EveryBoardOfTheFactoryTableIsComplete) {
    // Without this check an empty table would skip the loop and the test would pass having looked
    // at nothing.
    ASSERT_GT(RefFactory::cacheMap.Count(), 0u);
    for (const auto& [id, row] : RefFactory::cacheMap) {
        engine::GameObject* object = Make(Path(kFactoryFolder, row->PrefabName));
        ASSERT_NE(object, nullptr);
        auto* board = object->GetComponent<BallFactory>();
        ASSERT_NE(board, nullptr) << row->PrefabName;
        // The pointer is tested first, so a template without a born line fails here instead of
        // being dereferenced.
        EXPECT_TRUE(board->mBornLines && board->mBornLines->IsInitialized()) << row->PrefabName;
        EXPECT_NE(board->mFaMen, nullptr);
        EXPECT_NE(board->mMergeBallPos, nullptr);
        EXPECT_NE(board->mMergeEffect, nullptr);
        EXPECT_NE(board->mUpEffect, nullptr);
        EXPECT_NE(board->mLayoutContainer, nullptr);
        EXPECT_GT(board->mBornInterval, 0.0f);
        // The gate stands where a ball has run 4 units of the born line.
        const glm::vec3 gateMark = board->mBornLines->PointAtDistance(BallHero::kGateDistance);
        // The gate is placed by hand in the template while the ball goes by distance along the
        // line, so the two can drift apart. Anything under half a unit between them is accepted.
        EXPECT_LT(glm::distance(board->mFaMen->transform()->Position(), gateMark), 0.5f) << row->PrefabName;
        // The background texture is there.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KESTREL_BUILD_ASSETS) /
                                            (board->mBackGroundTex + ".png")))
            << board->mBackGroundTex;
    }
}

TEST_F(Templates, EveryLayoutGrowsWithItsLevelAndPlacesItsScorePointsOnTheTrack) {
    ASSERT_GT(RefLayout::cacheMap.Count(), 0u);
    // Lengths are collected here and compared only after the loop, so the order of the rows in the
    // table does not matter.
    std::map<int32_t, std::map<int32_t, float>> trackLength;  // factory → level → length
    for (const auto& [id, row] : RefLayout::cacheMap) {
        engine::GameObject* object = Make(Path(kLayoutFolder, row->PrefabName));
        ASSERT_NE(object, nullptr);
        auto* layout = object->GetComponent<BallLayout>();
        ASSERT_NE(layout, nullptr) << row->PrefabName;
        // The spline's length is the basis of the checks below, so a missing or uninitialized
        // spline ends the test here.
        ASSERT_TRUE(layout->mCurvySpline && layout->mCurvySpline->IsInitialized()) << row->PrefabName;
        const float length = layout->mCurvySpline->Length();
        // Keyed by factory first, because the lengths are compared only between levels of the same
        // factory.
        trackLength[row->FactoryID][row->Level] = length;
        // One score point per level, all on the track.
        EXPECT_EQ(layout->mAccelPosCfges.size(), size_t(row->Level)) << row->PrefabName;
        // Both bounds are strict: on a track of length 40, a point at 0 or at 40 fails and one at
        // 39.9 passes.
        for (const AccelPosCfg& cfg : layout->mAccelPosCfges) {
            EXPECT_GT(cfg.mPos, 0.0f);
            EXPECT_LT(cfg.mPos, length);
            EXPECT_TRUE(cfg.mIsShow);
        }
        // The layout only names its score point template, so a wrong name would not show up when
        // the layout itself is copied. Loading it here brings that out.
        EXPECT_TRUE(engine::Template::Load(Path(kScorePointFolder, layout->mAccelPrefab)))
            << layout->mAccelPrefab;
        // The fixed checkpoints (accelerators) push and pay nothing.
        std::vector<BallCheckPoint*> fixed;
        // A layout with no fixed checkpoints passes, since the loop then has nothing to check.
        object->GetComponentsInChildren(fixed);
        for (BallCheckPoint* point : fixed) {
            EXPECT_TRUE(point->gameObject()->CompareTag(Tags::CheckPoint));
            EXPECT_TRUE(point->mIsTriggerForce);
            EXPECT_FALSE(point->mIsTriggerAddCoin);
        }
    }
    // Each factory needs levels 1 to 8 without a gap: at() throws for a missing level, which fails
    // the test. Growth is strict, so lengths of 30 and 30 for two neighbouring levels fail. Level
    // 1 is read as the predecessor of level 2.
    for (const auto& [factory, levels] : trackLength)
        for (int32_t level = 2; level <= 8; ++level)
            EXPECT_GT(levels.at(level), levels.at(level - 1)) << "factory " << factory << " level " << level;
}

TEST_F(Templates, EveryBallGrowsWithItsLevel) {
    // Radii are kept by level so that neighbours can be compared after the loop in whatever order
    // the rows come.
    std::map<int32_t, float> radius;
    std::set<std::string> colours;
    for (const auto& [id, row] : RefHero::cacheMap) {
        engine::GameObject* object = Make(Path(kHeroFolder, row->PrefabName));
        ASSERT_NE(object, nullptr);
        auto* ball = object->GetComponent<BallHero>();
        ASSERT_NE(ball, nullptr) << row->PrefabName;
        ASSERT_NE(ball->mRigidbody, nullptr);
        EXPECT_TRUE(ball->mRigidbody->mIsKinematic) << "a ball waits kinematic until it enters play";
        EXPECT_NE(ball->mAnimation, nullptr);
        EXPECT_TRUE(ball->mAnimation->HasClip(ball->mAnimationName));
        auto* sphere = object->GetComponent<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        // The size that must grow is the collider's radius, the one physics uses, not the scale of
        // the visible mesh.
        radius[row->Level] = sphere->mRadius;
        auto* paint = object->GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(paint, nullptr);
        // The colour and the number of a level are painted on its ball's texture.
        colours.insert(
            fmt::format("{} {} {} {}", paint->mColor.r, paint->mColor.g, paint->mColor.b, paint->mTexture));
        // The show version only has to load and copy without a reported problem; none of the ball
        // components are required of it.
        EXPECT_TRUE(Make(Path(kHeroFolder, row->ShowPrefab))) << row->ShowPrefab;
    }
    for (int32_t level = 2; level <= 8; ++level)
        EXPECT_GT(radius.at(level), radius.at(level - 1));
    // The set drops duplicates, so if two of eight levels shared both colour and texture it would
    // hold 7 entries and fail. A shared texture alone is fine as long as the colours differ, and
    // the other way round.
    EXPECT_EQ(colours.size(), 8u) << "a look per level";
}

TEST_F(Templates, ScorePointAndEarnTextAreComplete) {
    // This template is checked by its fixed name, apart from the names that the layouts give.
    engine::GameObject* point = Make(Path(kScorePointFolder, "ScorePointForRoundAccel"));
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->CompareTag(Tags::CheckPoint));
    auto* checkPoint = point->GetComponent<BallCheckPoint>();
    ASSERT_NE(checkPoint, nullptr);
    // This is the opposite of the fixed checkpoints inside the layouts, which must have this flag
    // off: touching a score point pays.
    EXPECT_TRUE(checkPoint->mIsTriggerAddCoin);
    EXPECT_NE(checkPoint->mAnimation, nullptr);
    auto* box = point->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // As a trigger the box reports a ball passing through it without blocking the ball's way.
    EXPECT_TRUE(box->mIsTrigger);
    EXPECT_FALSE(point->Children().empty()) << "a visual to hide";

    // The particle folder is used as it stands, without the ProjectFolder step that Path() adds
    // for the other folders.
    engine::GameObject* text = Make(std::string(kParticleFolder) + "/" + std::string(kCoinFlyTxt));
    ASSERT_NE(text, nullptr);
    auto* proxy = text->GetComponent<FxEarnProxy>();
    ASSERT_NE(proxy, nullptr);
    EXPECT_NE(proxy->txtEarn, nullptr);
    EXPECT_NE(proxy->mImg, nullptr);
}
