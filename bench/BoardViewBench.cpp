// How the board reads on a 720x1280 screen without a banner, the camera settled after its glide:
// the smallest level-1 ball on the track, the share of the width the machine takes, how much of the
// largest board the view shows at rest, and how often earn texts of a full largest board cover each
// other. Each figure runs in a child process of its own (see BenchBoard); nothing is rendered.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Bench.h"
#include "BenchBoard.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/HeroInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/spline/Spline.h"
#include "framework/camera/CameraFraming.h"
#include "framework/camera/CameraMgr.h"
#include "world/BallFactory.h"
#include "world/BallHero.h"
#include "world/BallLayout.h"
#include "world/FxEarnProxy.h"
#include "world/WorldTags.h"

namespace {

using bench::BenchBoard;
using Kestrel::CameraMgr;
using Kestrel::CameraView;
using Kestrel::ScreenRect;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// A board of `layoutLevel` on the phone-sized screen, no banner, the view settled.
void Settle(BenchBoard& board, int layoutLevel) {
    engine::Screen::SetSize(kWidth, kHeight);
    Kestrel::DataMgr::Instance()->mIsShowBanner = false;
    Kestrel::FactoryInfo* factory = board.Factory();
    while (factory->mLayoutLevel() < layoutLevel)
        factory->OnSuccessUpLayout();
    board.Run(3.0);  // the layout's score points, the refit and the glide
}

// The view with the follow point at `followY` (the drag moves it along the world's up axis).
CameraView ViewAt(float followY) {
    CameraMgr* camera = CameraMgr::Instance();
    CameraView view = camera->MainView();
    const glm::vec3 shift(0.0f, followY - camera->mCameraFollow->LocalPosition().y, 0.0f);
    view.mPosition += shift;
    return view;
}

// Views from the rest (the board's top) down to the drag's lower limit.
std::vector<CameraView> ScrollViews() {
    CameraMgr* camera = CameraMgr::Instance();
    const float high = camera->CameraHighest.y;
    const float low = camera->CameraLowest.y;
    std::vector<CameraView> views;
    constexpr int kSteps = 40;
    for (int i = 0; i <= kSteps; ++i) {
        views.push_back(ViewAt(high + (low - high) * float(i) / kSteps));
        if (high == low) break;
    }
    return views;
}

float LevelOneRadius(BenchBoard& board) {
    for (const auto& [id, ball] : board.Board()->mHeros)
        if (ball->mHeroInfo && ball->mHeroInfo->mLevel() == 1)
            if (auto* sphere = ball->gameObject()->GetComponent<engine::SphereCollider>())
                return sphere->mRadius * ball->transform()->LossyScale().x;
    return -1.0f;
}

// The smallest diameter, in pixels, of a level-1 ball centred on any point of the track, as the
// player sees it: in any view of the drag's range in which the point lies between the bands.
double BallPixels(int layoutLevel) {
    BenchBoard board;
    Settle(board, layoutLevel);
    const float radius = LevelOneRadius(board);
    Kestrel::BallLayout* layout = board.Board()->mLayout;
    if (radius <= 0.0f || !layout || !layout->mCurvySpline) return -1.0;
    const ScreenRect frame = CameraMgr::Instance()->BoardRect(0.0f);
    const std::vector<CameraView> views = ScrollViews();
    const engine::Spline& track = *layout->mCurvySpline;
    double smallest = std::numeric_limits<double>::max();
    for (float d = 0.0f; d <= track.Length(); d += 0.05f) {
        const glm::vec3 p = track.PointAtDistance(d);
        for (const CameraView& view : views) {
            const glm::vec3 c = view.WorldToScreen(p);
            if (c.y < frame.mTop || c.y > frame.mBottom) continue;
            const float across = glm::length(glm::vec2(view.WorldToScreen(p + view.Right() * radius) -
                                                       view.WorldToScreen(p - view.Right() * radius)));
            const float up = glm::length(glm::vec2(view.WorldToScreen(p + view.Up() * radius) -
                                                   view.WorldToScreen(p - view.Up() * radius)));
            smallest = std::min(smallest, double(std::min(across, up)));
        }
    }
    return smallest;
}

// The box around the track's solid parts: ramps, kickers, walls, roof and pegs (no triggers, no
// backdrop, no balls).
std::pair<glm::vec3, glm::vec3> TrackBox(BenchBoard& board) {
    std::vector<engine::Collider*> colliders;
    board.Board()->gameObject()->GetComponentsInChildren(colliders);
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (engine::Collider* collider : colliders) {
        if (collider->mIsTrigger || collider->gameObject()->Layer() == int(Kestrel::LayerEnums::Equip))
            continue;
        // One collider's box; its rotation is folded in by its eight corners.
        const engine::Transform& t = collider->gameObject()->transform();
        glm::vec3 half(0.0f), centre(0.0f);
        if (auto* cube = dynamic_cast<engine::BoxCollider*>(collider)) {
            half = cube->mSize * 0.5f;
            centre = cube->mCenter;
        } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(collider)) {
            half = glm::vec3(capsule->mRadius);
            half[std::clamp(capsule->mDirection, 0, 2)] = std::max(capsule->mRadius, capsule->mHeight * 0.5f);
            centre = capsule->mCenter;
        } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(collider)) {
            half = glm::vec3(sphere->mRadius);
            centre = sphere->mCenter;
        } else {
            continue;
        }
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner =
                t.TransformPoint(centre + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                    i & 4 ? half.z : -half.z));
            lo = glm::min(lo, corner);
            hi = glm::max(hi, corner);
        }
    }
    return {lo, hi};
}

double WidthShare(int layoutLevel) {
    BenchBoard board;
    Settle(board, layoutLevel);
    const auto [lo, hi] = TrackBox(board);
    const ScreenRect image = Kestrel::ProjectBox(CameraMgr::Instance()->MainView(), lo, hi);
    return (std::min(image.mRight, float(kWidth)) - std::max(image.mLeft, 0.0f)) / float(kWidth);
}

double LengthInView() {
    BenchBoard board;
    Settle(board, 8);
    const auto [lo, hi] = TrackBox(board);
    const ScreenRect image = Kestrel::ProjectBox(CameraMgr::Instance()->MainView(), lo, hi);
    const ScreenRect frame = CameraMgr::Instance()->BoardRect(0.0f);
    const float seen = std::min(image.mBottom, frame.mBottom) - std::max(image.mTop, frame.mTop);
    return std::max(0.0f, seen) / std::max(image.Height(), 1.0f);
}

// Over 60 s of a full level-8 board (33 balls of every level), the share of score touches whose
// earn text covers another text at some moment of its life; a text that stands for several
// touches counts them all.
double EarnTextOverlap() {
    BenchBoard board;
    Settle(board, 8);
    board.Fill(8, 33, [](int i) { return i % 8 + 1; });
    board.Run(40.0);  // every ball in the machine, the texts at their steady rate
    struct Showing {
        int members = 0;
        bool covered = false;
    };
    std::map<uint64_t, Showing> showings;
    std::vector<std::pair<uint64_t, ScreenRect>> live;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        board.Run(1.0 / 60.0);
        const CameraView view = CameraMgr::Instance()->MainView();
        live.clear();
        for (Kestrel::IFlyTxtChild* child : board.Board()->earnProxyList) {
            auto* text = dynamic_cast<Kestrel::FxEarnProxy*>(child);
            if (!text) continue;
            showings[text->mShowing].members = text->mMembers;
            live.emplace_back(text->mShowing, Kestrel::BallFactory::EarnTextRect(*text, view));
        }
        for (size_t i = 0; i < live.size(); ++i)
            for (size_t j = i + 1; j < live.size(); ++j) {
                const ScreenRect& a = live[i].second;
                const ScreenRect& b = live[j].second;
                if (a.mLeft < b.mRight && b.mLeft < a.mRight && a.mTop < b.mBottom && b.mTop < a.mBottom) {
                    showings[live[i].first].covered = true;
                    showings[live[j].first].covered = true;
                }
            }
    }
    int touches = 0, covered = 0;
    for (const auto& [id, s] : showings) {
        touches += s.members;
        if (s.covered) covered += s.members;
    }
    std::fprintf(stderr, "earn texts: %zu shown for %d touches, %d touches under a covered text\n",
                 showings.size(), touches, covered);
    return touches > 0 ? double(covered) / touches : -1.0;
}

double InChildOr(const std::string& figure, double (*run)()) {
    return bench::IsChild() ? run() : bench::InChild(figure);
}

}  // namespace

// One figure per line: a figure's registration is named after its line.
#define KESTREL_BALL_PX_FIGURE(level)                                                                    \
    BENCH_FIGURE("board_ball_px_L" #level,                                                               \
                 "layout level " #level                                                                  \
                 ": the smallest diameter in pixels of a level-1 ball on the track as seen between the " \
                 "bands of a 720x1280 screen (at rest or dragged along the board); at least 18") {       \
        return bench::IsChild() ? BallPixels(level) : bench::InChild("board_ball_px_L" #level);          \
    }
#define KESTREL_WIDTH_SHARE_FIGURE(level)                                                              \
    BENCH_FIGURE("board_width_share_L" #level,                                                         \
                 "layout level " #level                                                                \
                 ": the share of a 720-pixel width the track's solid parts take in the settled view; " \
                 "at least 0.75") {                                                                    \
        return bench::IsChild() ? WidthShare(level) : bench::InChild("board_width_share_L" #level);    \
    }

KESTREL_BALL_PX_FIGURE(1)
KESTREL_BALL_PX_FIGURE(2)
KESTREL_BALL_PX_FIGURE(3)
KESTREL_BALL_PX_FIGURE(4)
KESTREL_BALL_PX_FIGURE(5)
KESTREL_BALL_PX_FIGURE(6)
KESTREL_BALL_PX_FIGURE(7)
KESTREL_BALL_PX_FIGURE(8)
KESTREL_WIDTH_SHARE_FIGURE(1)
KESTREL_WIDTH_SHARE_FIGURE(2)
KESTREL_WIDTH_SHARE_FIGURE(3)
KESTREL_WIDTH_SHARE_FIGURE(4)
KESTREL_WIDTH_SHARE_FIGURE(5)
KESTREL_WIDTH_SHARE_FIGURE(6)
KESTREL_WIDTH_SHARE_FIGURE(7)
KESTREL_WIDTH_SHARE_FIGURE(8)

BENCH_FIGURE("board_length_in_view_L8",
             "the share of the largest board's height the settled view shows between the bands (1.0: "
             "all of it; the rest is reached by dragging)") {
    return InChildOr("board_length_in_view_L8", &LengthInView);
}

BENCH_FIGURE("earn_text_overlap_L8",
             "over 60 s of a full level-8 board, the share of score touches whose earn text covers "
             "another at some moment of its life (merged texts count as their touches); at most 0.1") {
    return InChildOr("earn_text_overlap_L8", &EarnTextOverlap);
}
