/*
 * Turns window names into live windows and tracks which of them are open. GetWindow serves a
 * request from the cache or, on a miss, has a template found, instantiated hidden, given a window
 * component if it has none, and parented to its layer's canvas. Opening and closing change the
 * name list first, then drive the window, then broadcast the event. The per-frame calls use a
 * pointer list derived from those names, so code that changes mOpenWinNames must also bump
 * mOpenNamesVersion. FindTarget resolves a textual path among windows already made.
 */
#include "ui/core/WindowMgr.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "ui/core/ArtRecord.h"
#include "ui/core/BaseWindow.h"
#include "ui/core/UIRootTwoD.h"

namespace Kestrel {

// The typed OpenWindow, CloseWindow and GetWindow register on each call, so a repeat has to be a
// cheap no-op.
void WindowMgr::RegWindowType(const std::string& name, WindowMaker maker) {
    if (!mWindowMakers.count(name)) mWindowMakers.emplace(name, std::move(maker));
}

void WindowMgr::RegPrefab(std::string_view name, std::string_view templatePath) {
    // Only the path is stored here; FindPrefab loads it when the window is first needed.
    if (mUIPrefabs.find(name) != mUIPrefabs.end()) return;
    mUIPrefabs.emplace(std::string(name), WindowPrefab{std::string(templatePath), nullptr});
}

void WindowMgr::RegPrefab(std::string_view name, std::shared_ptr<const engine::Template> prefab) {
    // A null template is ignored, so it does not claim the name and block a later registration.
    if (mUIPrefabs.find(name) != mUIPrefabs.end() || !prefab) return;
    // Braced initialisation runs left to right, so Source() is read before the pointer is moved
    // away.
    mUIPrefabs.emplace(std::string(name), WindowPrefab{prefab->Source(), std::move(prefab)});
}

// Registered classes, templates and the UI path stay, so a later request makes the window anew.
// The version bump makes OpenWindows drop the pointers it still holds.
void WindowMgr::Clear() {
    mCachedWins.clear();
    mOpenWinNames.clear();
    ++mOpenNamesVersion;
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
    if (auto it = mCachedWins.find(name); it != mCachedWins.end()) return it->second;
    BaseWindow* window = InstantiateWin(name);
    // A null result is cached too: registering a template after a failed request has no effect on
    // that name until Clear.
    mCachedWins.emplace(std::string(name), window);
    return window;
}

std::shared_ptr<const engine::Template> WindowMgr::FindPrefab(std::string_view name) const {
    const std::string winName(name);
    std::shared_ptr<const engine::Template> prefab;
    if (auto it = mUIPrefabs.find(name); it != mUIPrefabs.end())
        prefab = it->second.prefab ? it->second.prefab : engine::Template::Load(it->second.path);
    // With mUIPath "a/b", the name Shop is tried as a/b/Win_Shop and then as ui/Win_Shop; a
    // registered template that loads comes before both.
    if (!prefab && !mUIPath.empty() && engine::Resources::Exists(mUIPath + "/Win_" + winName, ".json"))
        prefab = engine::Template::Load(mUIPath + "/Win_" + winName);
    if (!prefab && engine::Resources::Exists("ui/Win_" + winName, ".json"))
        prefab = engine::Template::Load("ui/Win_" + winName);
    return prefab;
}

BaseWindow* WindowMgr::InstantiateWin(std::string_view name) {
    const std::string winName(name);
    std::shared_ptr<const engine::Template> prefab = FindPrefab(name);
    if (!prefab) {
        engine::Log::Error("无法获得窗口{}资源！", winName);
        return nullptr;
    }
    // Windows sit under the UI root; one is built when the scene brought none.
    UIRootTwoD::EnsureInstance();
    engine::GameObject* go = prefab->Instantiate();
    go->SetName("Win_" + winName);
    // Hidden before any component is added or initialised, so a window that is made but not opened
    // does not show.
    go->SetActive(false);
    BaseWindow* window = go->GetComponent<BaseWindow>();
    if (!window) {
        auto maker = mWindowMakers.find(name);
        if (maker == mWindowMakers.end()) {
            engine::Log::Error("template of window {} carries no window component and the class is unknown",
                               winName);
            return nullptr;
        }
        window = maker->second(go);
        // The name is set before CallInit so that init code can already read it.
        window->mWindowName = winName;
        window->CallInit();
    }
    window->mWindowName = winName;
    WinSetParent(window);
    return window;
}

void WindowMgr::WinSetParent(BaseWindow* window) {
    if (!window) return;
    UIRootTwoD* root = UIRootTwoD::Instance();
    // Without a root the window keeps its current parent.
    if (!root) return;
    root->SortWindow(&window->gameObject()->transform(), window->windowInfo()->windowType);
}

// Passing 0 would match the windows that belong to no group, which is why OpenWindow calls this
// only for a non-zero group.
void WindowMgr::CloseGroupWindow(int group) {
    // Closing a window erases its name from mOpenWinNames, so the walk needs a copy.
    const std::vector<std::string> open = mOpenWinNames;
    for (const std::string& name : open) {
        BaseWindow* window = GetWindow(name);
        if (window && window->windowInfo()->group == group) window->CloseWindow();
    }
}

void WindowMgr::OpenWindow(std::string_view name) {
    BaseWindow* window = GetWindow(name);
    if (!window) {
        engine::Log::Error("open window fail window is null {}", name);
        return;
    }
    if (window->hasOpen || IsOpen(name)) {
        engine::Log::Warn("open window is open {}", name);
        return;
    }
    const int group = window->windowInfo()->group;
    // Runs before this window's own name joins the list, so the sweep does not reach it.
    if (group != 0) CloseGroupWindow(group);
    mOpenWinNames.emplace_back(name);
    ++mOpenNamesVersion;
    if (UIRootTwoD* root = UIRootTwoD::Instance()) root->BringToFront(window->gameObject());
    window->DoOpen();
    EventManager::Broadcast(LGEventOpenWindow(std::string(name)));
}

void WindowMgr::CloseWindow(std::string_view name) {
    BaseWindow* window = GetWindow(name);
    if (!window) {
        engine::Log::Error("open window fail window is null {}", name);
        return;
    }
    auto it = std::find(mOpenWinNames.begin(), mOpenWinNames.end(), name);
    if (!window->hasOpen || it == mOpenWinNames.end()) {
        engine::Log::Warn("close win while not open: {}", name);
        return;
    }
    // The name goes before DoClose, so IsOpen is already false and camera blocking already lifted
    // while the window closes.
    mOpenWinNames.erase(it);
    ++mOpenNamesVersion;
    window->DoClose(true);
    EventManager::Broadcast(LGEventCloseWindow(std::string(name)));
}

bool WindowMgr::IsOpen(std::string_view name) const {
    return std::find(mOpenWinNames.begin(), mOpenWinNames.end(), name) != mOpenWinNames.end();
}

// The version catches changes that the sizes miss: closing one window and opening another leaves
// one name both before and after. It starts at a value unequal to mOpenNamesVersion, so the first
// call builds the list. The returned reference is to the shared list, which a later call may
// rebuild, so copy it before running code that can open or close windows.
const std::vector<BaseWindow*>& WindowMgr::OpenWindows() const {
    // Looked up by name again only when the open list or the made windows changed: both are read
    // every frame.
    if (mOpenWinsVersion != mOpenNamesVersion || mOpenWinsNames != mOpenWinNames.size() ||
        mOpenWinsMade != mCachedWins.size()) {
        mOpenWins.clear();
        for (const std::string& name : mOpenWinNames)
            if (auto it = mCachedWins.find(name); it != mCachedWins.end() && it->second)
                mOpenWins.push_back(it->second);
        mOpenWinsVersion = mOpenNamesVersion;
        mOpenWinsNames = mOpenWinNames.size();
        mOpenWinsMade = mCachedWins.size();
    }
    return mOpenWins;
}

bool WindowMgr::IsBlockCtrl() const {
    for (BaseWindow* window : OpenWindows())
        if (window->windowInfo()->mBlockCtrl) return true;
    return false;
}

void WindowMgr::LogicUpdate() {
    // A window may open or close others from its update: walk the windows open when the frame began
    // (windows are kept once made) and skip the ones closed since.
    mUpdating.assign(OpenWindows().begin(), OpenWindows().end());
    for (BaseWindow* window : mUpdating)
        if (window->hasOpen) window->LogicUpdate();
}

namespace {
engine::GameObject* Fail(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return nullptr;
}

// The element `field` of any art record on `object`.
engine::GameObject* ElementOf(engine::GameObject* object, std::string_view field, bool& known) {
    for (const auto& c : object->Components())
        if (auto* art = dynamic_cast<OrnArt*>(c.get()); art && art->HasField(field)) {
            known = true;
            if (engine::GameObject* element = art->Element(field)) return element;
        }
    return nullptr;
}

// A nested record's own object (not its primary element), to go on into its fields.
engine::GameObject* RecordObjectOf(engine::GameObject* object, std::string_view field) {
    for (const auto& c : object->Components())
        if (auto* art = dynamic_cast<OrnArt*>(c.get()); art && art->HasField(field))
            if (engine::GameObject* element = art->Element(field)) {
                // An element that carries a record itself is the answer; otherwise the nearest
                // ancestor below `object` that carries one.
                for (const auto& inner : element->Components())
                    if (dynamic_cast<OrnArt*>(inner.get())) return element;
                // A record's primary element may be its button; the record sits on a parent.
                for (engine::GameObject* p = element->Parent(); p && p != object; p = p->Parent())
                    for (const auto& inner : p->Components())
                        if (dynamic_cast<OrnArt*>(inner.get())) return p;
                // No record was found, so the plain element is returned and the lookup of the next
                // field on it fails.
                return element;
            }
    return nullptr;
}
}  // namespace

engine::GameObject* WindowMgr::FindTarget(std::string_view target, std::string* whyNot) {
    const size_t slash = target.find('/');
    const size_t dot = target.find('.');
    // Whichever separator comes first decides the form: "Shop/a.b" is a child path "a.b", while
    // "Shop.row.icon" goes through the record `row` to its field `icon`. npos is the largest
    // size_t, so an absent separator loses the min.
    const size_t cut = std::min(slash, dot);
    if (cut == std::string_view::npos || cut == 0)
        return Fail(whyNot, "expected WINDOW.ELEMENT or WINDOW/child/path");
    const std::string_view name = target.substr(0, cut);
    // Reads the cache directly instead of calling GetWindow, so a lookup never makes a window.
    auto cached = mCachedWins.find(name);
    if (cached == mCachedWins.end() || !cached->second)
        return Fail(whyNot, "window " + std::string(name) + " has not been made");
    engine::GameObject* root = cached->second->gameObject();
    if (cut == slash) {
        engine::GameObject* child = root->Find(target.substr(slash + 1));
        return child ? child : Fail(whyNot, "no child " + std::string(target.substr(slash + 1)));
    }
    std::string_view rest = target.substr(dot + 1);
    engine::GameObject* at = root;
    while (true) {
        const size_t next = rest.find('.');
        const std::string_view field = rest.substr(0, next);
        // The last field resolves to an element; the ones before it must lead to an object whose
        // records hold the next field.
        if (next == std::string_view::npos) {
            bool known = false;
            engine::GameObject* element = ElementOf(at, field, known);
            if (element) return element;
            return Fail(whyNot, known ? "element " + std::string(field) + " is not bound"
                                      : "no art-record field " + std::string(field));
        }
        at = RecordObjectOf(at, field);
        if (!at) return Fail(whyNot, "no art-record field " + std::string(field));
        rest = rest.substr(next + 1);
    }
}

}  // namespace Kestrel
