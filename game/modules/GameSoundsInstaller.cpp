/*
 * Binds the game's sound service and answers finished sections with camera shake and sound
 * commands. PlayerCompletedSection, which PlayerInstaller declares, has five separate chains here,
 * each opening with the check for its own section kind, so a new kind needs a new chain.
 */
#include "game/modules/GameSoundsInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/construction/sections/ColumnCompletedCheck.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/screens/sound/HearthwickGameSounds.h"
#include "game/screens/sound/SoundVibroCommands.h"
#include "game/unit/cameras/CameraCommands.h"

namespace game {

static const ModuleRegistration<GameSoundsInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::GameSounds, "GameSoundsInstaller");

void GameSoundsInstaller::InstallBindings() {
    auto& c = container();
    c.BindInterfacesAndSelfTo<HearthwickGameSounds, GameSounds, engine::di::IInitializable>().AsSingle();
    // The main installer owns this kind; declaring it again is harmless, and the sound map listens to it.
    c.Resolve<engine::di::SignalBus>().DeclareSignal<BuyCompleted>();

    // The shake belongs to windows and columns only; the asphalt, ground and jumpable floor chains
    // go from the check straight to the sound.
    BindSignalToCommand<PlayerCompletedSection>(c)
        .To<WindowCompletedCheck>()
        .To<LightCameraShake>()
        .To<BuildingSoundVibroCommand>();
    BindSignalToCommand<PlayerCompletedSection>(c)
        .To<ColumnCompletedCheck>()
        .To<LightCameraShake>()
        .To<BuildingSoundVibroCommand>();
    BindSignalToCommand<PlayerCompletedSection>(c).To<AsphaltCompletedCheck>().To<AsphaltBuildingSoundVibroCommand>();
    BindSignalToCommand<PlayerCompletedSection>(c).To<GroundCompletedCheck>().To<GroundDestructionSoundVibroCommand>();
    // Shares the ground's command but not its chain: two checks in a row would ask for both kinds
    // at once.
    BindSignalToCommand<PlayerCompletedSection>(c)
        .To<JumpableFloorCompletedCheck>()
        .To<GroundDestructionSoundVibroCommand>();
}

}  // namespace game
