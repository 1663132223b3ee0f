/*
 * Wipes preferences, the local save files or both, then quits the application on request. Deletion
 * comes before the quit in each method.
 */
#include "game/foundation/save/ResetSavesDebugComponent.h"

#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/foundation/save/LocalSaveWorker.h"

namespace game {

void ResetSavesDebugComponent::ResetAllSaves(bool quit) {
    engine::Prefs::DeleteAll();
    engine::Prefs::Flush();
    // A default-constructed worker acts on the persistent data folder.
    LocalSaveWorker().DeleteAll();
    if (quit) QuitApplication();
}

void ResetSavesDebugComponent::ClearPreferences(bool quit) {
    engine::Prefs::DeleteAll();
    engine::Prefs::Flush();
    if (quit) QuitApplication();
}

void ResetSavesDebugComponent::ClearPersistentSaves(bool quit) {
    LocalSaveWorker().DeleteAll();
    if (quit) QuitApplication();
}

void ResetSavesDebugComponent::QuitApplication() {
    // Without a current world there is nothing to quit, so the call does nothing.
    if (engine::World::HasCurrent()) engine::World::Current().Quit();
}

static const engine::ComponentRegistration<ResetSavesDebugComponent> STOREYLINE_UNIQUE_NAME(registration)("ResetSavesDebugComponent");

}  // namespace game
