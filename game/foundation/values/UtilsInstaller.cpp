/*
 * Binds the coroutine provider and the application events tracker as single instances, each under
 * its own type and its interface. Both factories go through one helper, which puts the component
 * on a new object and marks that object to survive scene switches.
 */
#include "game/foundation/values/UtilsInstaller.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/foundation/values/ApplicationEventsTracker.h"
#include "game/foundation/values/CoroutineProvider.h"

namespace game {

static const ModuleRegistration<UtilsInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Utils, "UtilsInstaller");

namespace {
// Kept across scene switches: the switch unloads every scene but the loader's.
template <class T>
T* MakeKept(engine::di::Container& c) {
    T* component = c.InstantiateComponentOnNewGameObject<T>();
    // The mark goes on the owning object, not on the component, so the object and all it carries
    // stay.
    component->gameObject().world().DontDestroyOnLoad(component->gameObject());
    return component;
}
}  // namespace

void UtilsInstaller::InstallBindings() {
    auto& c = container();
    c.BindInterfacesAndSelfTo<CoroutineProvider, ICoroutineProvider>()
        .FromMethod([](engine::di::Container& cc) { return MakeKept<CoroutineProvider>(cc); })
        .AsSingle();
    c.BindInterfacesAndSelfTo<ApplicationEventsTracker, IApplicationEventsTracker>()
        .FromMethod([](engine::di::Container& cc) { return MakeKept<ApplicationEventsTracker>(cc); })
        .AsSingle();
}

}  // namespace game
