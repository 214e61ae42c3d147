/*
 * Fills the engine's component registry in one call: the engine modules add their own groups
 * first, then the framework adds its components one by one. The header for enumeration field names
 * is included here as well.
 */
#include "framework/scene/FrameworkComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/effects/Animation.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/spline/Spline.h"
#include "framework/camera/CameraMgr.h"
#include "framework/debug/DynamicFrameMgr.h"
#include "framework/debug/RenderVis.h"
#include "framework/scene/ComponentFields.h"
#include "framework/sound/MainSound.h"
#include "framework/sound/SoundMgr.h"

namespace Kestrel {

void RegisterFrameworkComponents() {
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterSplineComponents();
    engine::RegisterEffectComponents();
    engine::RegisterRenderComponents();
    // The string is the registered name and is independent of the C++ type, so renaming a class
    // leaves it unchanged, while editing the string changes what a template has to write.
    engine::ComponentRegistry::Register<SoundMgr>("SoundMgr");
    engine::ComponentRegistry::Register<MainSound>("MainSound");
    engine::ComponentRegistry::Register<CameraMgr>("CameraMgr", CameraMgr::Fields());
    engine::ComponentRegistry::Register<DynamicFrameMgr>("DynamicFrameMgr", DynamicFrameMgr::Fields());
    engine::ComponentRegistry::Register<RenderVis>("RenderVis", RenderVis::Fields());
}

}  // namespace Kestrel
