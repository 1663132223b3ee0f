#include "game/screens/gamewindows/OfferWindows.h"

#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/construction/offers/IAutoBuilderProvider.h"
#include "game/ui/windows/WindowCommands.h"

namespace game {

static const engine::ComponentRegistration<AutoBuilderWindow> autoBuilderRegistration("AutoBuilderWindow");
static const engine::ComponentRegistration<BuildingBoosterActivateWindow> boosterRegistration(
    "BuildingBoosterActivateWindow");
static const engine::ComponentRegistration<OpenWindowButton<BuildingBoosterActivateWindow>> openBoosterRegistration(
    "OpenBuildingBoosterActivateWindowButton");
static const engine::ComponentRegistration<AutoBuilderButton> autoBuilderButtonRegistration("AutoBuilderButton");
static const engine::ComponentRegistration<BuildingBoosterButton> boosterButtonRegistration("BuildingBoosterButton");

engine::Future<bool> AutoBuilderWindow::WatchAdToGetReward() {
    return Provider ? Provider->WatchAdToSpawnBuilder() : NothingGranted();
}

engine::Future<bool> BuildingBoosterActivateWindow::WatchAdToGetReward() {
    return Provider ? Provider->WatchAdToActivateBooster() : NothingGranted();
}

}  // namespace game
