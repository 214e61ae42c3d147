/*
 * Keeps a list of named debug actions and runs them from panel buttons, key presses or calls by
 * name. Update does nothing without IsDebug; with it, each frame counts toward the frame rate,
 * polls the bound keys and rebuilds the engine's panel if the dirty flag is set. Adding an entry
 * or folding the panel only sets that flag, so the rebuild waits for an Update. Information lines
 * are pulled by the panel through a callback. Separately, a coroutine puts count labels over the
 * scene's meshes.
 */
#include "framework/debug/DebugMgr.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/DebugPanel.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/camera/CameraMgr.h"
#include "framework/debug/DynamicFrameMgr.h"
#include "framework/numbers/FrameworkUtil.h"

namespace Kestrel {

namespace {

// The letters PollKeys asks for: a letter added to KeyCode must be added here too, or its entries
// run only from the panel, by name or through a direct OnKey call.
constexpr KeyCode kKeys[] = {KeyCode::A, KeyCode::B, KeyCode::C, KeyCode::Q, KeyCode::R,
                             KeyCode::T, KeyCode::V, KeyCode::W, KeyCode::X, KeyCode::Z};

struct MeshCount {
    int triangles = 0;
    int vertices = 0;
};

// Triangles and vertices of a renderer's primitive; a tube's depend on its spline, so none.
MeshCount CountOf(engine::MeshShape shape) {
    static const auto count = [](const engine::MeshData& mesh) {
        return MeshCount{int(mesh.TriangleCount()), int(mesh.mVertices.size())};
    };
    // Indexed by the shape's numeric value, so the order must follow MeshShape. The meshes are
    // built once, on the first call, just to be counted.
    static const MeshCount counts[] = {count(engine::MakeSphereMesh()),   count(engine::MakeBoxMesh()),
                                       count(engine::MakeCylinderMesh()), count(engine::MakeCapsuleMesh()),
                                       count(engine::MakeRingMesh()),     MeshCount{},
                                       count(engine::MakeQuadMesh())};
    const size_t index = size_t(shape);
    return index < std::size(counts) ? counts[index] : MeshCount{};
}

}  // namespace

void DebugMgr::InitSingleton() {
    AddDebugMenu("60FPS", [] { engine::Screen::SetTargetFrameRate(60); });
    // IsDebug is read once here, so it must be set before this runs for the label coroutine to
    // start.
    if (IsDebug) StartCoroutine(ShowTriangles(), "ShowTriangles");
}

void DebugMgr::OnDestroyed() {
    // The buttons and the info source capture this object, so they must leave the panel before it
    // goes. A manager that never filled the panel leaves it untouched.
    if (mPanelFilled) {
        engine::DebugPanel::Instance().ClearButtons();
        engine::DebugPanel::Instance().SetInfoSource(nullptr);
    }
}

void DebugMgr::Update() {
    if (!IsDebug) return;
    UpdateFrameRate();
    PollKeys();
    RefreshPanel();
}

void DebugMgr::UpdateFrameRate() {
    ++frames;
    const float now = float(engine::Time::UnscaledTime());
    const float elapsed = now - lastFrameTime;
    if (elapsed < frameUpdateInterval) return;
    // An average over the whole interval: 30 frames in 0.5 seconds give 60. The zero check matters
    // when frameUpdateInterval is set to 0.
    fps = elapsed > 0.0f ? float(frames) / elapsed : 0.0f;
    frames = 0;
    lastFrameTime = now;
}

void DebugMgr::PollKeys() {
    const engine::Input& input = engine::Input::Instance();
    for (KeyCode key : kKeys)
        if (input.GetKeyDown(char(key))) OnKey(key);
}

void DebugMgr::RefreshPanel() {
    if (!mPanelDirty) return;
    mPanelDirty = false;
    mPanelFilled = true;
    engine::DebugPanel& panel = engine::DebugPanel::Instance();
    panel.ClearButtons();
    // The panel calls this whenever it wants lines, so the folded state is tested at that moment
    // and not when the source is set.
    panel.SetInfoSource([this](std::vector<std::string>& lines) {
        if (mIsHiden) return;
        for (std::string& line : PanelLines())
            lines.push_back(std::move(line));
    });
    if (mIsHiden) {
        // The press only marks the panel dirty; rebuilding here would clear the button whose
        // action is still running.
        panel.AddButton("∨", [this] {
            mIsHiden = false;
            mPanelDirty = true;
        });
        return;
    }
    panel.AddButton("隐藏", [this] {
        mIsHiden = true;
        mPanelDirty = true;
    });
    // Captures the index and not a reference, since _menus may reallocate as entries are added.
    // Entry 5 gets column 1, row 2.
    for (size_t i = 0; i < _menus.size(); ++i)
        AddButton([this, i] { RunMenuAt(i); }, _menus[i].name, int(i % 2), int(i / 2));
}

void DebugMgr::AddButton(std::function<void()> action, const std::string& name, int x, int y) {
    // The panel lays its buttons out itself; the grid cell tells where this one would sit.
    (void)x;
    (void)y;
    engine::DebugPanel::Instance().AddButton(name, std::move(action));
}

void DebugMgr::RunMenuAt(size_t index) {
    if (index < _menus.size() && _menus[index].action) _menus[index].action();
}

void DebugMgr::AddDebugMenu(const std::string& name, KeyCode key, std::function<void()> action) {
    _menus.push_back({name, key, std::move(action)});
    mPanelDirty = true;
}

void DebugMgr::AddDebugMenu(const std::string& name, std::function<void()> action) {
    AddDebugMenu(name, KeyCode::None, std::move(action));
}

void DebugMgr::DebugForever(std::function<std::string()> textProvider) {
    mDebugInfoForever.push_back(std::move(textProvider));
}

// With duplicate names only the first entry runs. An entry with an empty action still counts as
// found.
bool DebugMgr::RunMenu(const std::string& name) {
    for (const auto& menu : _menus)
        if (menu.name == name) {
            if (menu.action) menu.action();
            return true;
        }
    return false;
}

bool DebugMgr::OnKey(KeyCode key) {
    if (!IsDebug || key == KeyCode::None) return false;
    bool ran = false;
    // Unlike RunMenu, this goes on after a match, so several entries may share a key and run in
    // the order they were added.
    for (const auto& menu : _menus)
        if (menu.key == key && menu.action) {
            menu.action();
            ran = true;
        }
    return ran;
}

std::vector<std::string> DebugMgr::DebugInfo() const {
    std::vector<std::string> lines;
    for (const auto& provider : mDebugInfoForever)
        if (provider) lines.push_back(provider());
    return lines;
}

std::vector<std::string> DebugMgr::PanelLines() const {
    std::vector<std::string> lines;
    // The loop keeps the returned temporary alive, so its strings can be moved out and not copied.
    for (std::string& line : DebugInfo())
        lines.push_back(std::move(line));
    if (DynamicFrameMgr::IsEnabled()) lines.push_back(DynamicFrameMgr::Instance()->DebugTxt());
    return lines;
}

void DebugMgr::SetTriangleLabel(engine::Transform* t, int triangles, int vertices) {
    if (!t) return;
    // The object's address serves as the map key, so each later pass finds the label made for it
    // before.
    const auto id = int64_t(reinterpret_cast<intptr_t>(t->gameObject()));
    auto [it, created] = mLabels.try_emplace(id);
    TriangleLabel& label = it->second;
    // Text, size and colour are set only on creation; later calls just move and turn the label. At
    // the default settings 2500 triangles give size 30 + 2 = 32, drawn as 0.32 world units, and
    // red because 2500 reaches mBigThan (2000).
    if (created) {
        label.mText = FrameworkUtil::ShortStr(double(_IsShowVertex ? vertices : triangles));
        label.mFontSize = mBaseFontSize + triangles / 1000;
        label.mColor = triangles >= mBigThan ? mBigThanColor : mDefaultColor;
        label.mShown = true;
        label.mObject = engine::GameObject::Create("TriangleLabel", gameObject());
        auto* text = label.mObject->AddComponent<engine::TextMesh>();
        text->mText = label.mText;
        text->mColor = label.mColor;
        text->mFontSize = float(label.mFontSize) * 0.01f;  // a hundred label points to a world unit
    }
    label.mPosition = t->Position();
    // Takes the camera's rotation so that the text faces along the view. Without a camera the
    // label keeps its last rotation.
    if (CameraMgr::IsEnabled() && CameraMgr::Instance()->mCameraTrans())
        label.mRotation = CameraMgr::Instance()->mCameraTrans()->Rotation();
    if (label.mObject) {
        label.mObject->transform().SetPosition(label.mPosition);
        label.mObject->transform().SetRotation(label.mRotation);
    }
}

void DebugMgr::ClearTriangleLabels() {
    // The objects must be destroyed before the map is cleared, as it holds the pointers to them.
    // If the overlay is on, its next pass makes new labels with fresh counts.
    for (auto& [id, label] : mLabels)
        if (label.mObject) engine::Scene::Active().Destroy(label.mObject);
    mLabels.clear();
}

engine::Routine DebugMgr::ShowTriangles() {
    for (;;) {
        if (IsShowTriangleNum()) {
            const auto& renderers = engine::MeshRenderer::All();
            engine::Log::Info("ShowTriangles meshFilters:{}", renderers.size());
            engine::Log::Info("ShowTriangles skinnedMeshRenderers:{}", 0);
            for (engine::MeshRenderer* renderer : renderers) {
                const MeshCount count = CountOf(renderer->mShape);
                if (count.triangles <= 0) {
                    engine::Log::Warn("ShowTriangles no mesh:{}", renderer->gameObject()->Name());
                    continue;
                }
                SetTriangleLabel(renderer->transform(), count.triangles, count.vertices);
            }
        }
        // The wait stands outside the test, so the loop never spins while the overlay is off and
        // notices within about a second when it is switched on.
        co_await engine::WaitForSeconds(1.0);
    }
}

}  // namespace Kestrel
