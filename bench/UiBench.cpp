// The UI layer's per-frame work: layout of the rects and the draw list, on a tree the size of
// the game's open windows (six canvases, about 300 nodes, 80 texts in both scripts, fills and
// nine-slices).
#include <string>

#include "AllocCounter.h"
#include "Bench.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

constexpr int kFramesWarm = 30;
constexpr int kFramesMeasured = 600;

// The RectTransform is placed before the node is handed back, so callers only hang their Image,
// Text or Button on it. Positions count from the parent's middle.
GameObject* Node(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return go;
}

// Six canvases, each with a panel of eight rows: a sliced background, an icon with a radial
// count-down, a cost button with a label, and a text in each language.
void BuildWindows() {
    for (int c = 0; c < 6; ++c) {
        GameObject* canvas = GameObject::Create("Canvas" + std::to_string(c));
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>()->SetSortOrder(c);
        GameObject* panel = Node("Panel", canvas, {0, 0}, {700, 1200});
        panel->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
        auto* bg = panel->AddComponent<Image>();
        bg->mType = ImageType::Sliced;
        for (int r = 0; r < 8; ++r) {
            GameObject* row =
                Node("Row" + std::to_string(r), panel, {0, 500.0f - 140.0f * float(r)}, {660, 120});
            row->AddComponent<Image>()->mColor = {0.2f, 0.3f, 0.4f, 1.0f};
            auto* timer = Node("Timer", row, {-270, 0}, {90, 90})->AddComponent<Image>();
            timer->mType = ImageType::Filled;
            timer->mFillMethod = FillMethod::Radial360;
            timer->SetFillAmount(0.3f + 0.08f * float(r));
            GameObject* button = Node("btnBuy", row, {220, 0}, {180, 90});
            button->AddComponent<Image>();
            button->AddComponent<Button>();
            auto* cost = Node("txtCost", button, {0, 0}, {160, 70})->AddComponent<Text>();
            cost->SetText(std::to_string(125 * (r + 1)) + ".5K");
            cost->mBestFit = true;
            cost->mAlignment = TextAnchor::MiddleCenter;
            Node("txtName", row, {-40, 20}, {300, 50})->AddComponent<Text>()->SetText("合并三个同级的球");
            Node("txtDesc", row, {-40, -25}, {300, 40})->AddComponent<Text>()->SetText("Merge three balls");
        }
    }
}

struct UiFrame {
    App app;
    UiSystem ui{app};
    UiFrame() {
        BuildWindows();
        for (int i = 0; i < kFramesWarm; ++i)
            app.Step(1.0f / 60.0f);
        // A headless step lays out but draws nothing: build the draw list once so its quad
        // buffers have grown to their steady size before anything is counted or timed.
        ui.BuildDrawList();
    }
    ~UiFrame() {
        Scene::Active().Clear();
        Time::Reset();
    }
};

}  // namespace

BENCH_FIGURE(
    "ui_frame_us_300",
    "microseconds of a drawn UI frame where everything changed (layout of ~300 rects in 6 canvases and "
    "the draw list with 80 texts, fills and nine-slices), median of 9 rounds of 600 frames") {
    UiFrame f;
    const double seconds = bench::MedianSeconds(9, [&] {
        for (int i = 0; i < kFramesMeasured; ++i) {
            f.ui.LayoutEverything();
            bench::DoNotOptimize(f.ui.DrawList().mCanvases.size());
        }
    });
    return seconds / kFramesMeasured * 1e6;
}

BENCH_FIGURE("ui_steady_layout_nodes",
             "rects laid out per headless frame of the same tree while nothing in it changes; 0 expected") {
    UiFrame f;
    const uint64_t before = f.ui.Work().nodes;
    for (int i = 0; i < kFramesMeasured; ++i)
        f.app.Step(1.0f / 60.0f);
    return double(f.ui.Work().nodes - before) / kFramesMeasured;
}

BENCH_FIGURE(
    "ui_steady_allocs",
    "heap blocks per frame of the UI layer (layout and draw list of the same tree) once its texts are "
    "laid out; 0 expected") {
    UiFrame f;
    // Opened after the fixture, so building and warming the tree are not counted.
    bench::AllocScope scope;
    for (int i = 0; i < kFramesMeasured; ++i)
        f.ui.BuildDrawList();
    // Divided as a double: 3 blocks in 600 frames show as 0.005, not 0.
    return double(scope.Count()) / kFramesMeasured;
}
