/*
 * Prepares what the first scene depends on, then builds it. Audio and the global switches for
 * videos and modules are set first, next come the helper objects, some only when the command line
 * asks for them, and component registration precedes the template load. If the template loads, it
 * supplies the scene; otherwise two objects made in code stand in.
 */
#include "app/FirstScene.h"

#include "adplatform/PrivacyPolicy.h"
#include "app/AutoPlayer.h"
#include "app/GameReadout.h"
#include "app/StartupWatch.h"
#include "app/launch/GameComponents.h"
#include "app/launch/GameLaunch.h"
#include "app/launch/LaunchModules.h"
#include "app/script/ScriptRunner.h"
#include "economy/data/DataMgr.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"

namespace kestrel {

void BuildFirstScene(const CommandLine& cmd) {
    engine::Audio::Init(!cmd.headless);
    GameReadout::StartCounting();
    Kestrel::DataMgr::sRewardVideosOff = cmd.noVideos;
    // A designer's switches: the launcher then loads the modules' tables and creates their managers.
    Kestrel::SwitchOnModules(cmd.modules);
    if (cmd.tips) Kestrel::SwitchOnModules({"tip"});
    engine::GameObject::Create("StartupWatch")->AddComponent<StartupWatch>();
    if (cmd.autoplay) {
        auto* player = engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        // Without --profile the player keeps the habits it is created with.
        if (cmd.profile) player->UseProfile(*cmd.profile);
    }
    if (!cmd.script.empty()) {
        auto* runner = engine::GameObject::Create("ScriptRunner")->AddComponent<ScriptRunner>();
        runner->SetScript(ScriptRunner::LoadScript(cmd.script));
        // The runner takes ownership of the object that carries out its taps.
        runner->SetTaps(std::make_unique<GameScriptTaps>());
    }
    // Autoplay implies the agreement, so an unattended run does not need --accept-privacy as well.
    if (cmd.acceptPrivacy || cmd.autoplay)
        engine::GameObject::Create("PrivacyAutoAgree")->AddComponent<Kestrel::PrivacyAutoAgree>();
    Kestrel::RegisterGameComponents();
    if (auto scene = engine::Template::Load(kFirstSceneTemplate)) {
        engine::GameObject* root = scene->Instantiate();
        engine::Log::Info("first scene built from template {} ({} objects, {} problems)", kFirstSceneTemplate,
                          scene->NodeCount(), scene->Errors().size());
        (void)root;
        // Leaving here keeps the fallback below from adding a second DataMgr and GameLaunch to
        // those of the template.
        return;
    }
    // Without its template the game still starts, on the values its classes are built with.
    engine::Log::Error("first scene template {} could not be loaded; building the scene in code",
                       kFirstSceneTemplate);
    engine::GameObject::Create("DataMgr")->AddComponent<Kestrel::DataMgr>();
    engine::GameObject::Create("GameLaunch")->AddComponent<Kestrel::GameLaunch>();
}

}  // namespace kestrel
