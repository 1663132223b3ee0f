/*
 * Starts the game from the loader scene and reports a scene that was loaded without its container.
 * Both components judge this by an injected pointer, which stays null when nothing was injected.
 */
#include "game/foundation/app/AppRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/foundation/app/AppSignals.h"

namespace game {

static const engine::ComponentRegistration<AppRoot> STOREYLINE_UNIQUE_NAME(appRootRegistration)("AppRoot");
static const engine::ComponentRegistration<StartSceneLoader> STOREYLINE_UNIQUE_NAME(loaderRegistration)("StartSceneLoader");

void AppRoot::Start() {
    auto& world = gameObject().world();
    world.runInBackground = true;
    world.targetFrameRate = kTargetFrameRate;
    world.DontDestroyOnLoad(gameObject());
    // The world settings above apply even without a bus; only StartApp, and with it the start
    // sequence bound to it, is left out.
    if (!signalBus_) {
        engine::Log::Error("AppRoot on \"{}\" has no signal bus: the Loader scene was loaded without the root "
                           "container, so StartApp cannot be fired",
                           gameObject().name());
        return;
    }
    engine::Log::Info("StartApp");
    signalBus_->Fire<StartApp>();
}

void StartSceneLoader::Awake() {
    // Checked in Awake because injection has already happened by then. A null pointer is only
    // reported.
    if (!modules_)
        engine::Log::Error("StartSceneLoader: the Loader scene was loaded before the modules were installed; "
                           "start the game through game::Application");
}

}  // namespace game
