#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Kestrel {

class StringCfgKey;

// The launcher's logic, shared by every game launcher: the start-up sequence (window templates,
// the loading window, the tables one after another, the privacy wait, the managers in their fixed
// order), the version bookkeeping, the per-frame logic tick, focus and quit. `Launch<T>` adds the
// singleton; the game's launcher overrides the hooks.
class LaunchBase : public engine::Component {
public:
    LaunchBase();
    ~LaunchBase() override;

    std::string ProjectResPath(const std::string& path) const;
    void SaveData();

    // Engine hooks.
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focus) override;

    std::string mProjectShortName;
    std::vector<std::string> mUIPrefabs;  // window template paths, in addition to the resource list's
    bool inited = false;
    std::unique_ptr<StringCfgKey> mGameVersion;
    bool mIsUpdateDataMgr = true;
    bool mIsUpdateOtherMgr = true;
    bool mIsUpdateCameraMgr = true;
    bool mIsUpdateGameLogic = true;
    bool mIsUpdateFactoryDataMgr = true;
    bool mIsUpdateFactoryViewMgr = true;

protected:
    // Called by the singleton base when the launcher is first kept.
    void InitLauncher();

    virtual void OnVersionInit(const std::string& ver) { (void)ver; }
    virtual void OnVersionUpgrade(const std::string& oldVer, const std::string& newVer) {
        (void)oldVer;
        (void)newVer;
    }
    virtual void OnPreInit() {}
    virtual void OnProcessRefDatas(std::vector<engine::Routine>& co_list) { (void)co_list; }
    virtual void OnInitLogic() {}
    virtual void OnLogicUpdate() {}

    engine::Routine InitClient();
    engine::Routine InitRefDatas();
    void InitLogic();
    void InitBaseCommands();
    void RegisterWindowTemplates();

private:
    void LogicTick();
};

}  // namespace Kestrel
