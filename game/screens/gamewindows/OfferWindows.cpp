/*
 * Registers the advert offer windows and buttons as components under fixed names, and supplies the
 * one step in which the two windows differ: which provider call plays the advert. RewardedWindow's
 * accept routine awaits the returned future and closes the window only if it yields true.
 */
#include "game/screens/gamewindows/OfferWindows.h"

#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/construction/offers/IAutoBuilderProvider.h"
#include "game/ui/windows/WindowCommands.h"

namespace game {

static const engine::ComponentRegistration<AutoBuilderWindow> STOREYLINE_UNIQUE_NAME(autoBuilderRegistration)("AutoBuilderWindow");
static const engine::ComponentRegistration<BuildingBoosterActivateWindow> STOREYLINE_UNIQUE_NAME(boosterRegistration)(
    "BuildingBoosterActivateWindow");
static const engine::ComponentRegistration<OpenWindowButton<BuildingBoosterActivateWindow>> STOREYLINE_UNIQUE_NAME(openBoosterRegistration)(
    "OpenBuildingBoosterActivateWindowButton");
static const engine::ComponentRegistration<AutoBuilderButton> STOREYLINE_UNIQUE_NAME(autoBuilderButtonRegistration)("AutoBuilderButton");
static const engine::ComponentRegistration<BuildingBoosterButton> STOREYLINE_UNIQUE_NAME(boosterButtonRegistration)("BuildingBoosterButton");

engine::Future<bool> AutoBuilderWindow::WatchAdToGetReward() {
    // With no provider injected, NothingGranted supplies the future, so the accept routine still
    // has something to await.
    return Provider ? Provider->WatchAdToSpawnBuilder() : NothingGranted();
}

engine::Future<bool> BuildingBoosterActivateWindow::WatchAdToGetReward() {
    return Provider ? Provider->WatchAdToActivateBooster() : NothingGranted();
}

}  // namespace game
