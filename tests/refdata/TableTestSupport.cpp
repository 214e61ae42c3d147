/*
 * Fills RefFactory's caches by running the core table loaders as coroutines in a short-lived App,
 * and returns at once when cacheMap already has entries.
 */
#include "refdata/TableTestSupport.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "refdata/RefDataLoaders.h"
#include "refdata/tables/RefFactory.h"

namespace refdata_test {
namespace {
struct Host : engine::Component {};
}  // namespace

void EnsureCoreTablesLoaded() {
    if (!Kestrel::RefFactory::cacheMap.Empty()) return;
    engine::App app;
    auto* host = engine::GameObject::Create("loader")->AddComponent<Host>();
    for (auto& step : Kestrel::RefDataLoaders::CoreTables()) {
        auto handle = host->StartCoroutine(std::move(step));
        // The cap of 10 frames keeps a step that never finishes from hanging the tests.
        for (int frame = 0; frame < 10 && engine::RoutineScheduler::Instance().IsRunning(handle); ++frame)
            app.Step(1.0f / 60.0f);
    }
    engine::Scene::Active().Clear();
}

}  // namespace refdata_test
