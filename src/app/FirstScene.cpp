#include "app/FirstScene.h"

#include "economy/data/DataMgr.h"
#include "engine/core/GameObject.h"
#include "framework/launch/GameLaunch.h"

namespace kestrel {

void BuildFirstScene(const CommandLine&) {
    engine::GameObject::Create("DataMgr")->AddComponent<Kestrel::DataMgr>();
    engine::GameObject::Create("GameLaunch")->AddComponent<Kestrel::GameLaunch>();
}

}  // namespace kestrel
