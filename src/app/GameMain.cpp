#include "app/GameMain.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace kestrel {
int GameMain(int, char**) {
    engine::App app;
    app.RunHeadless(1.0, 60);
    engine::Log::Info("done");
    return 0;
}
}  // namespace kestrel
