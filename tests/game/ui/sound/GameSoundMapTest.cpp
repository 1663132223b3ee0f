/*
 * Checks which clip and which haptic the game gives for its signals. A test calls Start(), fires
 * signals on the bus and reads SoundClips(), the clips playing now, and Felt(), the haptics so
 * far. Clips drop out of the first as time runs, while the second keeps growing, so the tests
 * compare one directly and the other by its count. Completed sections go through command chains
 * that pick a sound by the kind of section, and columns add a delay.
 */
#include "game/activities/vehicles/OldBrickDestructed.h"
#include "game/construction/digging/DigGround.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/unit/cameras/CameraCommands.h"
#include "game/unit/player/PlayerSignals.h"
#include "game/unit/player/SectionCompletedCheck.h"
#include "game/screens/sound/SoundVibroCommands.h"
#include "game/tracking/PlayerStackHolderTracker.h"
#include "game/unit/stack/StackProduct.h"
#include "game/unit/stack/UnitStackHolder.h"
#include "tests/game/ui/sound/SoundsFixture.h"

#include <functional>

namespace soundstest {

namespace {

// One row of the table: how to fire the signal, and the clip and haptic expected from it. The
// signals are unrelated types, so fire hides the type behind a common function.
struct Moment {
    const char* name;
    std::function<void(di::SignalBus&)> fire;
    const char* clip;
    HapticPreset haptic;
};

// Turns a signal type into a value for the table. The bus is passed in at the call, because the
// table is static and outlives the bus of a single test.
template <class S>
std::function<void(di::SignalBus&)> Fire() {
    return [](di::SignalBus& bus) { bus.Fire<S>(); };
}

// The game's moments with the clip and haptic of the shipped settings.
const std::vector<Moment>& Moments() {
    static const std::vector<Moment> moments = {
        {"vacuumed ball", Fire<PlayerVacuumedBall>(), "Sounds/VacuumedBall", HapticPreset::LightImpact},
        {"dropped bag", Fire<PlayerDroppedGarbageBag>(), "Sounds/DroppedGarbageBag", HapticPreset::MediumImpact},
        {"built a segment", Fire<PlayerBuild>(), "Sounds/Hammer", HapticPreset::LightImpact},
        {"bought", Fire<BuyCompleted>(), "Sounds/Buying", HapticPreset::Success},
        {"dug", Fire<DigGround>(), "Sounds/DigGround", HapticPreset::SoftImpact},
        {"swimming ring", Fire<PlayerCollectedSwimmingCircle>(), "Sounds/CollectedSwimmingCircle",
         HapticPreset::LightImpact},
        {"took a product", Fire<PlayerTakeProduct>(), "Sounds/TakeProduct", HapticPreset::Selection},
        {"put a product", Fire<PlayerPutProduct>(), "Sounds/PutProduct", HapticPreset::Selection},
        {"old brick", Fire<OldBrickDestructed>(), "Sounds/OldBrick", HapticPreset::RigidImpact},
        {"cut a bush", Fire<PlayerStarCutBush>(), "Sounds/CutBush", HapticPreset::SoftImpact},
        {"charged a car", Fire<PlayerChargedCar>(), "Sounds/ChargeCar", HapticPreset::Success},
        {"took a plug", Fire<PlayerTakePlugCar>(), "Sounds/TakePlugCar", HapticPreset::LightImpact},
        {"took out trash", Fire<PlayerTakeOutTrash>(), "Sounds/TakeOutTrash", HapticPreset::MediumImpact},
    };
    return moments;
}

// The section pointer stays null, as these tests choose a chain by the kind string alone.
PlayerCompletedSection Completed(const char* kind) { return {nullptr, kind}; }

}  // namespace

TEST_F(SoundsFixture, EveryMomentPlaysItsOwnClipAndHaptic) {
    LogCapture log;
    Start();
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "every shipped clip decodes";
    for (auto& m : Moments()) {
        // Haptics pile up over the loop, so the count is taken before firing and must grow by
        // exactly one.
        size_t felt = Felt().size();
        m.fire(*bus);
        EXPECT_EQ(SoundClips(), std::vector<std::string>{m.clip}) << m.name;
        ASSERT_EQ(Felt().size(), felt + 1) << m.name;
        EXPECT_EQ(Felt().back().preset, m.haptic) << m.name;
        // 100 steps of 0.02 s are two seconds, which also empties the clip list for the next
        // moment.
        world.Run(100, 0.02f);
        EXPECT_TRUE(SoundClips().empty()) << m.name << ": short clips are gone within two seconds";
    }
}

TEST_F(SoundsFixture, SoundOffStillVibratesAndBothOffDoesNothing) {
    Start();
    sounds->SetSoundsEnabled(false);
    // With sounds off the haptics must still arrive, one for each of the 13 moments.
    for (auto& m : Moments()) m.fire(*bus);
    EXPECT_TRUE(SoundClips().empty());
    EXPECT_EQ(Felt().size(), Moments().size());
    vibrations->SetEnabled(false);
    for (auto& m : Moments()) m.fire(*bus);
    // A completed section takes another path, through a command chain, and has to respect both
    // switches as well.
    bus->Fire(Completed("WindowSection"));
    EXPECT_TRUE(SoundClips().empty());
    // The count is still the one from the first loop, so the second loop and the section added no
    // haptic.
    EXPECT_EQ(Felt().size(), Moments().size());
}

TEST_F(SoundsFixture, EachSectionKindsChainPlaysItsOwnSound) {
    Start();
    struct Case {
        const char* kind;
        const char* clip;  // null: no chain goes on
    };
    for (auto c : {Case{"WindowSection", "Sounds/SectionCompleting"}, Case{"AsphaltSection", "Sounds/AsphaltBuilding"},
                   Case{"DestructibleGroundSection", "Sounds/GroundDestruction"},
                   Case{"JumpableFloorSection", "Sounds/GroundDestruction"}, Case{"WallSection", nullptr},
                   Case{"FloorSection", nullptr}}) {
        // A new capture for each kind, so a warning is reported against the kind that caused it.
        LogCapture log;
        bus->Fire(Completed(c.kind));
        // Stays empty for a null clip, so wall and floor sections are checked for silence by the
        // same comparison.
        std::vector<std::string> expected;
        if (c.clip) expected.push_back(c.clip);
        EXPECT_EQ(SoundClips(), expected) << c.kind;
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << c.kind << ": the checks cancel silently";
        // Lets the clip run out; otherwise it would still be listed when the next kind is checked.
        world.Run(100, 0.02f);
    }
}

}  // namespace soundstest

namespace soundstest {

TEST_F(SoundsFixture, ThePlayersCarriedStackIsHeardTakingAndPuttingDownProducts) {
    Start();
    auto* player = GameObject::Create("Player");
    auto* stack = player->AddComponent<UnitStackHolder>();
    auto* slot = GameObject::Create("Slot", &player->transform())->AddComponent<StackProduct>();
    // The holder gets a single slot, so one Add fills it and one Decrease empties it.
    stack->StackObject.push_back(Ref<StackProduct>(slot));
    // Added through the container, which supplies its dependencies, and before the first Add, so
    // that it can hear that change.
    container.InstantiateComponent<PlayerStackHolderTracker>(*player);
    stack->Add(ProductTypeEnum::Lemonade, nullptr);
    stack->Decrease();
    stack->Decrease();  // empty: nothing is put down
    // No time passes between the calls, so both clips are still listed, in the order they started.
    // A third entry would mean the Decrease on the empty stack was heard.
    EXPECT_EQ(SoundClips(), (std::vector<std::string>{"Sounds/TakeProduct", "Sounds/PutProduct"}));
}

}  // namespace soundstest

namespace soundstest {

namespace {

// Carries only the delay. The column check takes its settings type as a template argument, so the
// test can fix the value at 0.5 s.
struct TestParticlesSettings {
    float ColumnCompletingDelay = 0.5f;
};

}  // namespace

TEST_F(SoundsFixture, AColumnPlaysTheSectionSoundAfterItsDelayAndOtherKindsAreHeldAsLong) {
    // The hook is set before Start() because its bindings have to be made while the container is
    // still being set up.
    beforeStart = [this] {
        container.BindInterfacesAndSelfTo<CoroutineProvider, ICoroutineProvider>().FromNewComponentOnNewGameObject().AsSingle();
        container.Bind<TestParticlesSettings>().FromInstance(std::make_shared<TestParticlesSettings>());
        // The order of the steps matters: the check comes first, so its delay holds back the shake
        // and the sound behind it.
        BindSignalToCommand<PlayerCompletedSection>(container)
            .To<ColumnCompletedCheckOf<TestParticlesSettings>>()
            .To<LightCameraShake>()
            .To<BuildingSoundVibroCommand>();
    };
    Start();
    SignalCommandWrapper* column = nullptr;
    // Several chains are bound, so the column's is found by its first step, whose name must begin
    // with the check's type name.
    for (auto* chain : container.ResolveAll<SignalCommandWrapper>())
        if (chain->chain().steps.front().name.find("ColumnCompletedCheckOf") == 0) column = chain;
    ASSERT_NE(column, nullptr);

    bus->Fire(PlayerCompletedSection{nullptr, "ColumnSection"});
    world.Run(20, 0.02f);
    EXPECT_TRUE(SoundClips().empty()) << "0.4 s into the 0.5 s delay";
    // Six more steps make 26 in all, or 0.52 s, just past the delay.
    world.Run(6, 0.02f);
    EXPECT_EQ(SoundClips(), std::vector<std::string>{"Sounds/SectionCompleting"});
    // The firing is finished once its last step has run, so the chain holds nothing back from the
    // column.
    EXPECT_EQ(column->RunningFirings(), 0u);

    bus->Fire(PlayerCompletedSection{nullptr, "WallSection"});
    EXPECT_EQ(column->RunningFirings(), 1u) << "a wall's firing is held for the delay too";
    // 30 steps are 0.6 s, past the 0.5 s delay, after which the wall's firing must be released
    // too.
    world.Run(30, 0.02f);
    EXPECT_EQ(column->RunningFirings(), 0u);
}

}  // namespace soundstest
