/*
 * Fits the camera to the current board, but only when something that affects the frame has
 * changed. LateUpdate compares the board, layout, screen size and banner height with those of the
 * last fit; on a difference BoardBounds gathers the enabled colliders outside the balls' layer
 * into one world box, which goes to FitBoard. The shadow's target is set before that comparison,
 * so it is refreshed even when the fit is not.
 */
#include "world/BoardCameraFit.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "economy/factory/FactoryDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "framework/camera/CameraMgr.h"
#include "world/BallFactory.h"
#include "world/BallGameMgr.h"
#include "world/BallLayout.h"
#include "world/ProjectorShadow.h"
#include "world/WorldTags.h"

namespace Kestrel {

namespace {

struct Box {
    // Starts inside out, so the first point added sets both corners, and a box that got no points
    // is recognised by min lying above max.
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Empty() const { return min.x > max.x; }
};

// All eight corners are transformed, since under rotation any of them may be the outermost. The
// bits of i choose the signs: i = 5 gives +x, -y, +z.
void AddLocalBox(Box& box, const engine::Transform& t, const glm::vec3& centre, const glm::vec3& half) {
    for (int i = 0; i < 8; ++i)
        box.Add(t.TransformPoint(centre + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                                    (i & 4) ? half.z : -half.z)));
}

void AddCollider(Box& box, const engine::Collider& collider) {
    const engine::Transform& t = collider.gameObject()->transform();
    if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&collider)) {
        for (const glm::vec3& v : mesh->mVertices)
            box.Add(t.TransformPoint(v));
    } else if (const auto* cube = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        AddLocalBox(box, t, cube->mCenter, cube->mSize * 0.5f);
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        // A sphere goes in as the cube around it, so a rotated one may claim slightly more room
        // than it fills.
        AddLocalBox(box, t, sphere->mCenter, glm::vec3(sphere->mRadius));
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
        glm::vec3 half(capsule->mRadius);
        // The height includes the round ends, so half of it is the reach along the capsule's axis:
        // radius 0.5, height 3 and direction 1 give (0.5, 1.5, 0.5). The clamp keeps the index
        // within the vector.
        half[std::clamp(capsule->mDirection, 0, 2)] = std::max(capsule->mRadius, capsule->mHeight * 0.5f);
        AddLocalBox(box, t, capsule->mCenter, half);
    }
}

}  // namespace

std::optional<std::pair<glm::vec3, glm::vec3>> BoardCameraFit::BoardBounds(const BallFactory& board) {
    std::vector<engine::Collider*> colliders;
    board.gameObject()->GetComponentsInChildren(colliders);
    Box box;
    for (const engine::Collider* collider : colliders) {
        // Balls come and go; the frame is the machine's.
        if (collider->gameObject()->Layer() == int(LayerEnums::Equip) || !collider->Enabled()) continue;
        AddCollider(box, *collider);
    }
    if (box.Empty()) return std::nullopt;
    return std::make_pair(box.min, box.max);
}

void BoardCameraFit::LateUpdate() {
    if (!BallGameMgr::IsEnabled()) return;
    const BallFactory* board = BallGameMgr::Instance()->mCurFacView;
    if (!board || !board->gameObject()->ActiveInHierarchy()) return;
    // The shadow follows the board on screen: its casters and its light come with it.
    if (ProjectorShadow::IsEnabled()) ProjectorShadow::Instance()->mRenderTarget = board->transform();
    const float banner = FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance()->mBannerHeight() : 0.0f;
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // The members start with no board and a banner of -1, so the first board seen gets a fit.
    if (board == mBoard && board->mLayout == mLayout && width == mWidth && height == mHeight &&
        banner == mBanner)
        return;
    const auto bounds = BoardBounds(*board);
    // Leaves the remembered values untouched, so a board that has no usable colliders yet is
    // measured again next frame.
    if (!bounds) return;
    mBoard = board;
    mLayout = board->mLayout;
    mWidth = width;
    mHeight = height;
    mBanner = banner;
    CameraMgr::Instance()->FitBoard(bounds->first, bounds->second, banner);
}

}  // namespace Kestrel
