/*
 * Type lists and literal names become one table per module, which tests can loop over without
 * knowing a single game type. Each listed type is wrapped in small functions that ask the
 * container or the signal bus about it, while command chains are kept as plain text. One test
 * installs the modules one at a time and compares what each added with its table; another starts
 * the whole game, resolves each binding and fires each signal. A signal may be declared in one
 * table and wired in another, so the tables are joined by type name, and those names must match to
 * the letter.
 */
#pragma once

// What each of the game's modules binds, declares and wires, as its design tables say, in order.

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/di/TypeName.h"

#include "game/animations/BaseAnimations.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/construction/animations/BuildingAnimationsSettings.h"
#include "game/animations/BuildingParticles.h"
#include "game/animations/BuildingParticlesSettings.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/building/FloorDesign.h"
#include "game/construction/design/DesignVariant.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/common/ActivitiesPool.h"
#include "game/activities/garbage/GarbageAnimations.h"
#include "game/activities/garbage/GarbageAnimationsSettings.h"
#include "game/activities/golf/GolfSettings.h"
#include "game/activities/pool/SwimmingCircleFactory.h"
#include "game/residents/activity/ActivityCoreSignals.h"
#include "game/residents/resident/EmotionPool.h"
#include "game/residents/resident/FlatResidentFactory.h"
#include "game/residents/resident/FlatResidentSettings.h"
#include "game/residents/resident/ResidentFactory.h"
#include "game/activities/vehicles/OldBrickDestructed.h"
#include "game/construction/digging/DigGround.h"
#include "game/construction/digging/DiggingSignals.h"
#include "game/construction/elevator/ElevatorAnimations.h"
#include "game/construction/elevator/ElevatorSettings.h"
#include "game/construction/floors/BuildingLevelFactories.h"
#include "game/construction/floors/FloorSignals.h"
#include "game/construction/flow/LevelGoal.h"
#include "game/construction/flow/LevelPart.h"
#include "game/construction/furniture/FurnitureAnimations.h"
#include "game/construction/furniture/FurnitureAnimationsSettings.h"
#include "game/offers/ConstructionOffers.h"
#include "game/construction/onestorey/BaseBuilding.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/construction/sections/SectionSignals.h"
#include "game/construction/sections/WindowSection.h"
#include "game/construction/stages/StageSignals.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/construction/zones/BuyingZoneFactory.h"
#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/economy/boosters/PermanentBoostersAccessibilityChecker.h"
#include "game/economy/boosters/PermanentBoostersSaver.h"
#include "game/economy/boosters/PermanentBoostersSettings.h"
#include "game/rewards/droppers/CollectableDropperObservable.h"
#include "game/economy/drops/DropAnimations.h"
#include "game/economy/drops/DropAnimationsSettings.h"
#include "game/economy/drops/DropSettings.h"
#include "game/rewards/drops/DropSystem.h"
#include "game/economy/drops/IDropSource.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/rewards/leveling/ExperienceGainingSystem.h"
#include "game/rewards/leveling/IPlayerLevelingSystem.h"
#include "game/rewards/leveling/PlayerLevelingSaver.h"
#include "game/rewards/leveling/PlayerLevelingSettings.h"
#include "game/rewards/leveling/ResidentsGainingAnimation.h"
#include "game/rewards/leveling/ResidentsGainingSettings.h"
#include "game/rewards/leveling/ResidentsGainingSystem.h"
#include "game/economy/moneycase/MoneyCaseRewardProvider.h"
#include "game/economy/moneycase/MoneyCaseRewardSettings.h"
#include "game/economy/pickups/CollectableAnimations.h"
#include "game/economy/pickups/CollectableAnimationsSettings.h"
#include "game/economy/pickups/CollectableText.h"
#include "game/economy/pickups/CollectablesPool.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/economy/wallets/Currencies.h"
#include "game/foundation/activators/ComponentsFactory.h"
#include "game/foundation/activators/ObjectsActivator.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/levelstate/LevelStateSaver.h"
#include "game/foundation/pools/ParticlesPool.h"
#include "game/residents/bots/BotSignals.h"
#include "game/ads/VideoAvailabilityPromptSettings.h"
#include "game/ads/VideoAvailabilityPromptSystem.h"
#include "game/residents/bots/BotsFactory.h"
#include "game/residents/bots/BotsSettings.h"
#include "game/ui/animations/UIAnimations.h"
#include "game/screens/gamewindows/FloorDesignViewsFactory.h"
#include "game/screens/gamewindows/PermanentBoostersViewsFactory.h"
#include "game/screens/tutorial/TutorialFlowSettings.h"
#include "game/screens/tutorial/TutorialFlowSignals.h"
#include "game/unit/cameras/CameraSignals.h"
#include "game/ui/animations/TextAnimations.h"
#include "game/screens/gamewindows/DesignSelectionWindow.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/screens/gamewindows/MoneyCaseWindow.h"
#include "game/screens/gamewindows/OfferWindows.h"
#include "game/screens/gamewindows/ShakeCurrencyView.h"
#include "game/ui/sound/GameSounds.h"
#include "game/screens/sound/HearthwickGameSounds.h"
#include "game/ui/windows/QueuedWindowDebug.h"
#include "game/ui/windows/QueuedWindowFactory.h"
#include "game/unit/cameras/CameraSettings.h"
#include "game/abilities/collecting/Bags.h"
#include "game/abilities/holding/HoldableDropZoneSaveable.h"
#include "game/unit/player/PlayerSignals.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace game_modules_test {

// One type a module must bind, with the type itself hidden behind two functions. That is what lets
// entries for unrelated types share one vector and be checked in one loop.
struct Binding {
    // Text from TypeName, used in failure messages and as the key under which the install test
    // remembers whether the type was bound beforehand.
    std::string name;
    // Asked twice by the install test, before and after the module's installer runs, and it must
    // go from false to true. A type listed under two modules therefore fails at the later one, as
    // already bound by an earlier module.
    std::function<bool(engine::di::Container&)> bound;
    // Goes further than the check above, since it has the container produce the object. The
    // install test leaves it alone; it is called after the application has started and reached the
    // game scene, when the other modules' bindings are there too.
    std::function<bool(engine::di::Container&)> resolve;
};

// One signal type a module must declare, with its type hidden in the same way. The functions take
// the bus as an argument, so one table serves whichever bus a test has built.
struct Signal {
    // The install test collects the fire functions in a map under this name and looks up each
    // chain's signal there. A chain whose signal is missing from that map stops the test.
    std::string name;
    std::function<bool(engine::di::SignalBus&)> declared;
    // Sends a blank signal of this type. In the install test it sets off a chain made of probes;
    // in the started game it reaches the real listeners, which must cope with null payloads
    // without throwing or logging an error.
    std::function<void(engine::di::SignalBus&)> fire;
};

// One signal and the commands it sets off, as text. The install test flattens both the expected
// and the bound chain to a single line before comparing them, so {"LeaveKeyZone",
// {"CloseWindow<NotEnoughKeysWindow>"}} becomes "LeaveKeyZone: CloseWindow<NotEnoughKeysWindow>".
struct Chain {
    // Need not be declared by the module that wires it: GameAdsInstaller has a chain on
    // BuildingLevelCompleted, which stands among MainInstaller's signals.
    std::string signal;
    // Step names in running order. They must equal the names stored in the bound chain, template
    // arguments included, because they are compared as strings.
    std::vector<std::string> steps;
};

// The lists are checked with different strictness. Bindings and signals are looked up one by one,
// so a module may bind or declare more than its table says. Chains are compared as a whole, so an
// extra, missing, repeated or reordered chain is a failure.
struct ModuleTable {
    // Matched against the name of the installed module. A module without a table is installed and
    // passed over, while a table whose module never turns up is reported as not installed.
    std::string module;
    std::vector<Binding> bindings;
    std::vector<Signal> signals;
    // In the order the installer binds them. An empty list is a claim too: the module must add no
    // chain at all.
    std::vector<Chain> chains;
};

// Makes one Binding for each type argument, in the order given. The lambdas capture nothing and
// get their type from the pack, so each entry asks about its own T only.
template <class... T>
std::vector<Binding> Bindings() {
    // The pack expands over the whole Binding, both lambdas included. TryResolve gives a pointer,
    // and comparing it with null turns a failed lookup into false, which the test then reports
    // under the type's name.
    return {Binding{engine::di::TypeName<T>(),
                    [](engine::di::Container& c) { return c.HasBinding<T>(); },
                    [](engine::di::Container& c) { return c.TryResolve<T>() != nullptr; }}...};
}

// A signal fired with an empty payload: no floor, no design, no building.
template <class S>
S Blank() {
    // The first form that fits is taken: no arguments, then three null pointers, then two, then
    // one. A signal whose sole constructor takes two pointers fails the first two checks and is
    // made by S(nullptr, nullptr). The branches not chosen are discarded at compile time, so they
    // need not be valid for S. The last one has no check of its own, so a signal that fits none of
    // these forms stops the build here.
    if constexpr (std::is_default_constructible_v<S>)
        return S{};
    else if constexpr (std::is_constructible_v<S, std::nullptr_t, std::nullptr_t, std::nullptr_t>)
        return S(nullptr, nullptr, nullptr);
    else if constexpr (std::is_constructible_v<S, std::nullptr_t, std::nullptr_t>)
        return S(nullptr, nullptr);
    else
        return S(nullptr);
}

// The counterpart of Bindings for signal types. The install test also calls it directly for
// InterstitialAdWatched and RewardedAdWatched, which have chains in the GameAdsInstaller table but
// are in no table's signal list.
template <class... S>
std::vector<Signal> Signals() {
    return {Signal{engine::di::TypeName<S>(), [](engine::di::SignalBus& bus) { return bus.IsDeclared<S>(); },
                   [](engine::di::SignalBus& bus) {
                       // Built anew on each call, so nothing a listener may change in one signal
                       // object is carried over to the next fire.
                       S signal = Blank<S>();
                       bus.Fire(signal);
                   }}...};
}

template <class... L>
std::vector<Binding> Join(L... lists) {
    std::vector<Binding> all;
    (all.insert(all.end(), lists.begin(), lists.end()), ...);
    return all;
}

// Builds the tables afresh on each call. The install test finds a table by module name, so the
// order of the rows does not matter there, while the started-game test resolves and fires in row
// order. The using directive stays inside the function, which keeps the game namespace out of the
// files that include this header.
inline std::vector<ModuleTable> Tables() {
    using namespace game;
    // Five tutorial signals share one camera sequence and differ in a single step, the camera to
    // switch to. StartTutorialCamera is written out in full further down because its chain has no
    // input commands and so is four steps long instead of six.
    auto show = [](const std::string& camera) {
        // For "SwitchToGolfBuyZoneCamera" the result is: disable input, go to the golf camera,
        // wait, return to the game camera, enable input, fire TutorialCameraFinished. Input is
        // held off for the whole camera trip, and the finishing signal comes last, when control
        // has been given back.
        return std::vector<std::string>{"RegisterDisableInputCommand", camera, "WaitAfterTutorialCameraCommand",
                                        "SwitchToGameCamera", "RegisterEnableInputCommand",
                                        "SignalWrapper<TutorialCameraFinished>"};
    };
    // Each row reads module, bindings, signals, chains, with {} where a list is empty. A signal
    // can appear in several chains of one row: PlayerCompletedSection has five under
    // GameSoundsInstaller, each opening with a different check step, and DesignVariantSelected has
    // two under ProvidersInstaller, one for the simple and one for the premium check. Such chains
    // must stay separate entries, because merging them would change the text that is compared.
    // When an installer gains, loses or moves a chain, its row has to change in the same way.
    return {
        {"GameAdsInstaller",
         {},
         {},
         {{"CollectedFromCollectablePalette", {"WaitFrameCommand", "ShowCollectedPaletteMoneyAdCommand"}},
          {"BuildingLevelCompleted", {"WaitFrameCommand", "ShowFinishedFloorAdCommand"}},
          {"BuyCompleted", {"WaitFrameCommand", "ShowBuyZoneAdCommand"}},
          {"PermanentBoosterSelected", {"ShowLevelUpAdCommand"}},
          {"InterstitialAdWatched", {"ResetInputDevicesCommand"}},
          {"RewardedAdWatched", {"ResetInputDevicesCommand"}}}},
        {"AnimationsInstaller",
         Bindings<BaseAnimations, BuildingAnimations, BuildingParticles, ElevatorAnimations, CollectableAnimations,
                  TextAnimations, DropAnimations, FurnitureAnimations, GarbageAnimations, ResidentsGainingAnimation>(),
         {},
         {}},
        {"FactoriesInstaller",
         Bindings<IComponentsFactory, BuildingLevelFactory, BuildingLevelBaseFactory, BuyingZoneFactory,
                  KeyBuyZoneFactory, DesignVariantViewsFactory, PermanentBoostersViewsFactory,
                  ResidentFactory, FloorDesignViewsFactory, SwimmingCircleFactory, BotsFactory, IBotsFactory,
                  FlatResidentFactory>(),
         {},
         {}},
        {"GameSoundsInstaller",
         Bindings<GameSounds, HearthwickGameSounds>(),
         {},
         {{"PlayerCompletedSection", {"WindowCompletedCheck", "LightCameraShake", "BuildingSoundVibroCommand"}},
          {"PlayerCompletedSection", {"ColumnCompletedCheck", "LightCameraShake", "BuildingSoundVibroCommand"}},
          {"PlayerCompletedSection", {"AsphaltCompletedCheck", "AsphaltBuildingSoundVibroCommand"}},
          {"PlayerCompletedSection", {"GroundCompletedCheck", "GroundDestructionSoundVibroCommand"}},
          {"PlayerCompletedSection", {"JumpableFloorCompletedCheck", "GroundDestructionSoundVibroCommand"}}}},
        {"MainInstaller",
         {},
         Signals<SegmentStaged, BuildingLevelCompleted, OneStoreyBuildingLevelCompleted, StageCompleted,
                 SectionCompleted, HintableStageActivated, HintableStageDeactivated, BuildingLevelInstantiated,
                 ChargingFinished, ChargingStarted, NotEnoughKeys, LeaveKeyZone, NotEnoughMoney, LeaveMoneyZone,
                 GainResident_DEBUG, VacuumedBall, GolfTrackUpdated, SwimmingPoolUpdated, SwimmingCirclesCollected,
                 LevelCompletingZoneUpdated, LevelGoalReached, LevelCompletedWindowOpened, VehicleBought,
                 BuyCompleted, LevelPartUnlocked, DropZoneUsed, CollectedFromCollectablePalette, GardenUpdated,
                 DesignVariantSelected, GroundDiggingLayerFinished, OldHouseCompleted,
                 CollectedFromCollectableDropper, ObjectActivated, AddToProductStack, DecreaseFromProductStack,
                 ProductionStationFinishedPrepare, GardenBoxConvertedToBush, GardenBushParentCompleted,
                 BaseBuildingUpdated, GardenBushNew>(),
         {{"LevelGoalReached", {"ShowLevelGoalReachedCommand"}},
          {"NotEnoughKeys", {"CreateWindow<NotEnoughKeysWindow>", "ShakeKeyCurrencyView"}},
          {"LeaveKeyZone", {"CloseWindow<NotEnoughKeysWindow>"}},
          {"NotEnoughMoney", {"CreateWindow<NotEnoughMoneyWindow>", "ShakeMoneyCurrencyView"}},
          {"LeaveMoneyZone", {"CloseWindow<NotEnoughMoneyWindow>"}}}},
        {"PlayerInstaller",
         {},
         Signals<PlayerStartedElevating, PlayerStoppedElevating, PlayerCompletedSection, PlayerChargedCar,
                 PlayerTakePlugCar, PlayerTakeOutTrash, PlayerVacuumedBall, PlayerDroppedGarbageBag, PlayerBuild,
                 DigGround, PlayerCollectedSwimmingCircle, PlayerTakeProduct, PlayerPutProduct, OldBrickDestructed,
                 PlayerStarCutBush>(),
         {{"PlayerStartedElevating", {"RegisterDisableInputCommand"}},
          {"PlayerStoppedElevating", {"RegisterEnableInputCommand"}}}},
        {"PoolsInstaller",
         Bindings<CollectableTextMemoryPool, CollectableTextFactory, ParticlesPoolSettings, ParticlesFactory,
                  ParticlesPool, CollectablesPoolSettings, CollectablesPool, ActivitiesPoolSettings, ActivitiesPool,
                  EmotionPoolSettings, EmotionPool>(),
         {},
         {}},
        {"ProvidersInstaller",
         Bindings<MoneyCaseRewardProvider, IMoneyCaseRewardProvider, IAutoBuilderProvider, BuildingBoosterProvider,
                  IBuildingBoosterProvider>(),
         Signals<BuildingBoosterButtonClicked, BuildingBoosterActivateWindowClosed, BuildingBoosterCollected,
                 MoneyCaseWindowClosed, MoneyCaseCollected, AutoBuilderButtonClicked, AutoBuilderWindowClosed,
                 SpawnBuilderBot, BotFinishedWork, BotBuy>(),
         {{"BuildingLevelInstantiated",
           {"SimpleLevelDesignCheck", "WaitBeforeAutoBuilderWindow", "CreateQueuedWindowCommand<AutoBuilderWindow>"}},
          {"BuildingLevelInstantiated", {"VipLevelDesignCheck", "SpawnBuilderBotMultiStoreyBuildingCommand"}},
          {"SpawnBuilderBot", {"SpawnBuilderBotMultiStoreyBuildingCommand", "SpawnBuilderBotDesignSelection"}},
          {"BotFinishedWork", {"RemoveBotCommand"}},
          {"MoneyCaseCollected", {"GiveMoneyCaseRewardCommand"}},
          {"BuildingBoosterCollected", {"ActivateBuildingBoosterCommand"}},
          {"DesignVariantSelected",
           {"WaitFrameCommand", "SimpleDesignSelectionCheck", "WaitBeforeAutoBuilderWindow",
            "CreateQueuedWindowCommand<AutoBuilderWindow>"}},
          {"DesignVariantSelected",
           {"WaitFrameCommand", "PremiumDesignSelectionCheck", "SpawnBuilderBotDesignSelection"}}}},
        {"SettingsInstaller",
         Bindings<GarbageAnimationsSettings, BuildingAnimationsSettings, BuildingParticlesSettings, ElevatorSettings, BuildingCameraSettings,
                  DropSettings, DropAnimationsSettings, CollectableAnimationsSettings, CollectableSettings,
                  WindowsBuildingSettings, FurnitureAnimationsSettings, PlayerLevelingSettings,
                  ExperienceGainingSettings, PermanentBoostersSettings, FloorDesignSettings, GolfSettings,
                  FlatResidentSettings, TutorialFlowSettings, MoneyCaseRewardSettings, ResidentsGainingSettings, VideoAvailabilityPromptSettings,
                  DesignSelectionSettings, ShakeCurrencyViewSettings, BotsSettings>(),
         {},
         {}},
        {"SystemsInstaller",
         Bindings<IDropSystem, IPlayerLevelingSystem, IPermanentBoostersSystem, IPermanentBoostersAccessibilityChecker,
                  IExperienceGainingSystem, IResidentsGainingSystem, VideoAvailabilityPromptSystem>(),
         Signals<PermanentBoosterDropped, PermanentBoosterSelected, FloorDesignSelectionStarted, FloorDesignSelected,
                 FloorDesignSelectionEnded, DropSourceInvoked, PlayerGainedExperience, PlayerLevelUp>(),
         {{"FloorDesignSelectionStarted", {"RegisterDisableInputCommand", "CloseWindow<PlayerLevelingWindow>"}},
          {"FloorDesignSelectionEnded", {"RegisterEnableInputCommand", "CreateWindow<PlayerLevelingWindow>"}},
          {"PlayerLevelUp", {"CreateQueuedWindowCommand<PermanentBoostersWindow>"}}}},
        {"TutorialFlowInstaller",
         {},
         Signals<UnlockParkingZoneTutorialStarted, UnlockGolfZoneTutorialStarted, UnlockGarbageZoneTutorialStarted,
                 BringGarbageTutorialStarted, ReachLevelGoalTutorialStarted, TutorialCameraFinished,
                 StartTutorialCamera>(),
         {{"UnlockParkingZoneTutorialStarted", show("SwitchToParkingBuyZoneCamera")},
          {"UnlockGolfZoneTutorialStarted", show("SwitchToGolfBuyZoneCamera")},
          {"UnlockGarbageZoneTutorialStarted", show("SwitchToGarbageBuyZoneCamera")},
          {"BringGarbageTutorialStarted", show("SwitchToGarbageDropZoneCamera")},
          {"ReachLevelGoalTutorialStarted", show("SwitchToLevelGoalCamera")},
          {"StartTutorialCamera",
           {"SwitchToTutorialCamera", "WaitAfterTutorialCameraCommand", "SwitchToGameCamera",
            "SignalWrapper<TutorialCameraFinished>"}}}},
        {"GameUIInstaller", Bindings<IQueuedWindowFactory, QueuedWindowDebug, UIAnimations>(), {}, {}},
        {"SaversInstaller",
         Bindings<PlayerLevelingSaver, PermanentBoostersSaver, LevelStateSaver>(),
         Signals<LevelSaveableUpdated, InitializedBuildingLevelFromSave>(),
         {}},
    };
}

}  // namespace game_modules_test
