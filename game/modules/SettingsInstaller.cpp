/*
 * Binds the settings types that tune the game's services, among them animations, drops, leveling,
 * boosters, bots and cameras, with one call per type. The calls share one container and one
 * folder, so only the type argument tells them apart. A new settings type needs its header above
 * and one more call below.
 */
#include "game/modules/SettingsInstaller.h"

#include "game/activities/garbage/GarbageAnimationsSettings.h"
#include "game/activities/golf/GolfSettings.h"
#include "game/construction/animations/BuildingAnimationsSettings.h"
#include "game/animations/BuildingParticlesSettings.h"
#include "game/construction/building/FloorDesign.h"
#include "game/construction/elevator/ElevatorSettings.h"
#include "game/construction/furniture/FurnitureAnimationsSettings.h"
#include "game/construction/sections/WindowSection.h"
#include "game/economy/boosters/PermanentBoostersSettings.h"
#include "game/economy/drops/DropAnimationsSettings.h"
#include "game/economy/drops/DropSettings.h"
#include "game/rewards/leveling/ExperienceGainingSystem.h"
#include "game/rewards/leveling/PlayerLevelingSettings.h"
#include "game/rewards/leveling/ResidentsGainingSettings.h"
#include "game/economy/moneycase/MoneyCaseRewardSettings.h"
#include "game/economy/pickups/CollectableAnimationsSettings.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/ads/VideoAvailabilityPromptSettings.h"
#include "game/residents/bots/BotsSettings.h"
#include "game/residents/resident/FlatResidentSettings.h"
#include "game/screens/gamewindows/DesignSelectionWindow.h"
#include "game/screens/gamewindows/ShakeCurrencyView.h"
#include "game/screens/tutorial/TutorialFlowSettings.h"
#include "game/unit/cameras/CameraSettings.h"

namespace game {

// Constructed during static initialisation, this object registers the module by itself, so no list
// of installers has to name it. The order constant gives its place among the modules.
static const ModuleRegistration<SettingsInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Settings, "SettingsInstaller");

void SettingsInstaller::InstallBindings() {
    auto& c = container();
    // Points at a string literal, which lives as long as the program, so the pointer stays valid
    // even if a binding keeps it until its asset is loaded.
    constexpr const char* kFolder = "Settings/Game";
    // No asset name is passed, only the type and the folder, so renaming a settings class can
    // affect how its asset is found.
    FromResourceSettings<GarbageAnimationsSettings>(c, kFolder);
    FromResourceSettings<BuildingAnimationsSettings>(c, kFolder);
    FromResourceSettings<BuildingParticlesSettings>(c, kFolder);
    FromResourceSettings<ElevatorSettings>(c, kFolder);
    FromResourceSettings<BuildingCameraSettings>(c, kFolder);
    FromResourceSettings<DropSettings>(c, kFolder);
    FromResourceSettings<DropAnimationsSettings>(c, kFolder);
    FromResourceSettings<CollectableAnimationsSettings>(c, kFolder);
    // A separate type from CollectableAnimationsSettings, so a service that injects one does not
    // get the other; the two drop types above are split in the same way.
    FromResourceSettings<CollectableSettings>(c, kFolder);
    FromResourceSettings<WindowsBuildingSettings>(c, kFolder);
    FromResourceSettings<FurnitureAnimationsSettings>(c, kFolder);
    FromResourceSettings<PlayerLevelingSettings>(c, kFolder);
    // No header above is named after this type; it arrives through another one, so an include that
    // looks unrelated may still be needed by this list.
    FromResourceSettings<ExperienceGainingSettings>(c, kFolder);
    FromResourceSettings<PermanentBoostersSettings>(c, kFolder);
    FromResourceSettings<FloorDesignSettings>(c, kFolder);
    FromResourceSettings<GolfSettings>(c, kFolder);
    FromResourceSettings<FlatResidentSettings>(c, kFolder);
    FromResourceSettings<TutorialFlowSettings>(c, kFolder);
    FromResourceSettings<MoneyCaseRewardSettings>(c, kFolder);
    FromResourceSettings<ResidentsGainingSettings>(c, kFolder);
    FromResourceSettings<VideoAvailabilityPromptSettings>(c, kFolder);
    FromResourceSettings<DesignSelectionSettings>(c, kFolder);
    FromResourceSettings<ShakeCurrencyViewSettings>(c, kFolder);
    FromResourceSettings<BotsSettings>(c, kFolder);
}

}  // namespace game
