/*
 * Enters the kit's components in the type registry under the names content uses, and puts the
 * kit's static state back to its start values. Each tweener goes through one template that also
 * registers five actions built from its component name, so every tweener offers the same set. The
 * remaining components get a name and no actions here.
 */
#include "game/kit/KitRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/WiredCallback.h"
#include "game/kit/CameraSizeTweener.h"
#include "game/kit/ColorTweener.h"
#include "game/kit/Comments.h"
#include "game/kit/GridSpacingTweener.h"
#include "game/kit/HapticManager.h"
#include "game/kit/LightTweener.h"
#include "game/kit/LineTweener.h"
#include "game/kit/PositionTweener.h"
#include "game/kit/RotationTweener.h"
#include "game/kit/ScaleTweener.h"
#include "game/kit/Singleton.h"
#include "game/kit/SoundAgent.h"
#include "game/kit/SoundSystem.h"
#include "game/kit/Trigger.h"

namespace TARVENGameKit {

namespace {
// A tweener component under its own name, with the actions content can wire to it.
template <class T>
void RegisterTweener(engine::TypeRegistry& r, const std::string& name) {
    r.RegisterComponent<T>(name);
    // The action name is the component name plus a suffix, such as PositionTweener.Play, so
    // renaming a component here also renames its five actions.
    engine::RegisterAction<T>(name + ".Play", [](T& t) { t.Play(); });
    engine::RegisterAction<T>(name + ".PlayReversed", [](T& t) { t.PlayReversed(); });
    engine::RegisterAction<T>(name + ".Pause", [](T& t) { t.Pause(); });
    engine::RegisterAction<T>(name + ".Stop", [](T& t) { t.Stop(); });
    engine::RegisterAction<T>(name + ".InterpolateToTarget", [](T& t) { t.InterpolateToTarget(); });
}
}  // namespace

void RegisterKitTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<Comments>("TARVENGameKit.Comments");
    r.RegisterComponent<Skirmora::SoundAgent>("Skirmora.SoundAgent");
    r.RegisterComponent<Skirmora::SoundSystem>("Skirmora.SoundSystem");
    r.RegisterComponent<Skirmora::HapticManager>("Skirmora.HapticManager");
    r.RegisterComponent<Trigger>("TARVENGameKit.Trigger");
    RegisterTweener<PositionTweener>(r, "PositionTweener");
    RegisterTweener<RotationTweener>(r, "RotationTweener");
    RegisterTweener<ScaleTweener>(r, "ScaleTweener");
    RegisterTweener<GridSpacingTweener>(r, "GridSpacingTweener");
    RegisterTweener<CameraSizeTweener>(r, "CameraSizeTweener");
    RegisterTweener<LineTweener>(r, "LineTweener");
    RegisterTweener<LightTweener>(r, "LightTweener");
    RegisterTweener<ColorTweener>(r, "ColorTweener");
}

void ResetKitStatics() {
    SingletonRegistry::ResetAll();
    // SoundSystem derives from Component and not from Singleton, so the registry never tracks it
    // and its static source needs its own reset.
    Skirmora::SoundSystem::ResetStatics();
}

}  // namespace TARVENGameKit
