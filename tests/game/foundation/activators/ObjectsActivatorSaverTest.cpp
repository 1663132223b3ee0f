/*
 * Checks that the on or off state of an ObjectsActivator is remembered per level, and in which
 * order its listeners run. PlayLevel has GateAreaFactory build a fresh area with a gate, two lamps
 * and a saver, and the saver then restores the recorded state or applies its default. Lamps reads
 * what the objects show, while Written reads what a save taken now would hold, so the tests can
 * tell the two apart. The last test needs no level and wires an activator by hand.
 */
#include "game/construction/flow/LevelArea.h"
#include "tests/game/foundation/levelstate/LevelStateFixture.h"

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/activators/ObjectActivatorObservable.h"
#include "game/foundation/activators/ObjectsActivator.h"
#include "game/foundation/activators/ObjectsActivatorSaver.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/levelstate/LevelStateSaver.h"
#include "game/foundation/save/SaveRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::di::Container;
using engine::GameObject;
using namespace game;

// The key of the gate's record within a level. Every rebuilt area uses the same one, or a restart
// would not find the earlier state.
const std::string kSaverId = "Gate_3f0c2a9e-7b1d-4e55-8a21-6c4d9e0f1b37";

// An area with a gate activator over two lamps, followed by a saver of the chosen kind.
struct GateAreaFactory : ILevelAreaFactory {
    explicit GateAreaFactory(Container& c) : container(c) {}
    // Builds everything under a new root, so no lamp or saver carries over from one play to the
    // next. Whatever survives has come through the saved state.
    LevelArea* Create(const engine::TemplateRef& levelArea, engine::Transform* parent) override {
        auto* root = GameObject::Create(levelArea.path, parent);
        auto* area = container.InstantiateComponent<LevelArea>(*root);
        auto* gate = GameObject::Create("Gate", &root->transform());
        auto* activator = container.InstantiateComponent<ObjectsActivator>(*gate);
        for (const char* name : {"LampA", "LampB"})
            activator->objectList.emplace_back(GameObject::Create(name, &root->transform()));
        // The cast gives both branches of the conditional the same base pointer type, so the lines
        // below can wire either saver.
        AObjectsActivatorSaver* saver = onByDefault
                                            ? static_cast<AObjectsActivatorSaver*>(
                                                  container.InstantiateComponent<ObjectsDeActivatorSaver>(*gate))
                                            : container.InstantiateComponent<ObjectsActivatorSaver>(*gate);
        // The activator and the id are set before the area is handed back to the caller.
        saver->objectActivator = engine::Ref(activator);
        saver->SetId(kSaverId);
        return area;
    }
    Container& container;
    bool onByDefault = false;
};

class ActivatorSaverTest : public levelstatetest::LevelStateFixture {
protected:
    // The factory is a member of this class, so the base may call this only once construction is
    // over, as from SetUp.
    ILevelAreaFactory& AreaFactory() override { return factory; }
    void SetUp() override {
        LevelStateFixture::SetUp();
        // Subscribed before any level is played, so requests made while a state is being restored
        // are counted as well.
        saveRequests = bus().Subscribe<LevelSaveableUpdated>([this] { ++requests; });
        saver().PrepareInitial();
    }
    // Looked up anew on each call, because a replay replaces the area and a stored reference would
    // go stale.
    ObjectsActivator& Gate() { return *host->Level()->gameObject().GetComponentInChildren<ObjectsActivator>(true); }
    // Gives the lamps' own active flags in list order, LampA first.
    std::vector<bool> Lamps() {
        std::vector<bool> out;
        for (auto& lamp : Gate().objectList) out.push_back(lamp->activeSelf());
        return out;
    }
    // The state written for the gate, through the save's JSON: -1 when none was written.
    int Written(int level) {
        const auto* type = SaveRecordTypes::Of<LevelStateSave>();
        // Serializes afresh on each call, so the result is the state at this moment and not that
        // of an earlier save.
        engine::Json json = type->write(saver().Serialize());
        const auto& states = json["LevelsState"][std::to_string(level)]["SaveableStates"];
        if (!states.contains(kSaverId)) return -1;
        // The type name is part of the stored format, so it is checked along with the state.
        EXPECT_EQ(states[kSaverId]["$type"], "Storeyline.ObjectActivatorData, Storeyline");
        return states[kSaverId]["State"].get<bool>() ? 1 : 0;
    }

    // The container it refers to belongs to the base class and so exists before this member does.
    GateAreaFactory factory{container};
    engine::Connection saveRequests;
    int requests = 0;
};

using ActivatorSaverOffByDefault = ActivatorSaverTest;
class ActivatorSaverOnByDefault : public ActivatorSaverTest {
protected:
    // The constructor runs before SetUp, so the flag is set before any area can be built.
    ActivatorSaverOnByDefault() { factory.onByDefault = true; }
};

TEST_F(ActivatorSaverOffByDefault, AFirstPlaySwitchesOffThenTheActivationIsKeptAcrossRestartsPerLevel) {
    PlayLevel(1);
    EXPECT_EQ(Lamps(), (std::vector<bool>{false, false}));
    EXPECT_EQ(Written(1), 0);
    EXPECT_EQ(requests, 1);  // restoring records too

    Gate().Activate();
    EXPECT_EQ(Lamps(), (std::vector<bool>{true, true}));
    EXPECT_EQ(Written(1), 1);

    PlayLevel(1);  // a restart builds the area anew
    EXPECT_EQ(Lamps(), (std::vector<bool>{true, true}));

    PlayLevel(2);  // another level keeps its own state
    EXPECT_EQ(Lamps(), (std::vector<bool>{false, false}));
    // Read while level 2 is being played: the record of level 1 has to stay as it was.
    EXPECT_EQ(Written(1), 1);
    EXPECT_EQ(Written(2), 0);

    // A new run from the written save.
    const auto* type = SaveRecordTypes::Of<LevelStateSave>();
    // The save goes to JSON, into a newly created record and from there back into the saver, so
    // the state has to survive its written form.
    auto record = type->create();
    engine::LoadContext ctx;
    ASSERT_TRUE(type->read(type->write(saver().Serialize()), *record, ctx));
    // The cast relies on the record having been created by the type entry for LevelStateSave.
    saver().Deserialize(static_cast<const LevelStateSave&>(*record), SaveNow());
    PlayLevel(1);
    EXPECT_EQ(Lamps(), (std::vector<bool>{true, true}));
}

TEST_F(ActivatorSaverOffByDefault, AStateArrivingAfterTheStartIsKeptForWritingButSwitchesNothing) {
    PlayLevel(1);
    ObjectActivatorData on;
    on.State = true;
    // Handed straight to the component after PlayLevel has applied the default, so this state
    // comes too late to be restored. The frame that follows gives a delayed switch the chance to
    // show.
    Gate().gameObject().GetComponent<ObjectsActivatorSaver>()->Deserialize(on);
    world.Step(0.02f);
    EXPECT_EQ(Lamps(), (std::vector<bool>{false, false}));
    EXPECT_EQ(Written(1), 1);
}

TEST_F(ActivatorSaverOnByDefault, AFirstPlaySwitchesOnAndADeactivationIsKept) {
    PlayLevel(1);
    EXPECT_EQ(Lamps(), (std::vector<bool>{true, true}));
    EXPECT_EQ(Written(1), 1);
    Gate().DeActivate();
    EXPECT_EQ(Written(1), 0);  // a save is taken after the change
    // The default would switch the lamps on, so finding them off proves that the recorded state
    // wins over it.
    PlayLevel(1);
    EXPECT_EQ(Lamps(), (std::vector<bool>{false, false}));
}

TEST(ObjectsActivatorTest, ListenersSeeTheObjectsPresentAndTheGameHearsOfTheActivation) {
    engine::World world;
    Container container{&world};
    engine::di::InstallSignalBus(container);
    auto& bus = container.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<ObjectActivated>();
    container.Start();

    auto* lamp = GameObject::Create("Lamp");
    // Starts inactive, so any ":on" noted during Activate shows that the lamp was switched before
    // that listener ran.
    lamp->SetActive(false);
    auto* gate = GameObject::Create("Gate");
    gate->SetActive(false);  // wired before it wakes, as a template is
    auto* activator = container.InstantiateComponent<ObjectsActivator>(*gate);
    activator->objectList.emplace_back(lamp);
    activator->objectList.emplace_back();  // a lost object is skipped
    auto* observable = container.InstantiateComponent<ObjectActivatorObservable>(*gate);
    observable->objectActivator = engine::Ref(activator);
    gate->SetActive(true);

    std::vector<std::string> seen;
    // Adds the lamp's state at the moment of the call, which turns the list into a record of both
    // order and timing.
    auto note = [&](const char* what) { seen.push_back(std::string(what) + (lamp->activeSelf() ? ":on" : ":off")); };
    engine::Connections c;
    c += activator->OnActivate.Subscribe([&] { note("activate"); });
    c += activator->OnDeActivate.Subscribe([&] { note("deactivate"); });
    c += observable->ExecuteTask.Subscribe([&] { note("execute"); });
    c += observable->FinishTask.Subscribe([&] { note("finish"); });
    c += bus.Subscribe<ObjectActivated>([&](ObjectActivated& s) {
        EXPECT_EQ(s.ObjectsActivator, activator);
        note("signal");
    });
    auto wired = activator->OnActivateEvent.AddListener([&] { note("event"); });
    auto wiredOff = activator->OnDeactivateEvent.AddListener([&] { note("offEvent"); });
    world.Step(0.02f);

    activator->Activate();
    activator->DeActivate();
    // Activation switches the objects first and then tells the listeners, with the observable's
    // execute and finish around the rest. Deactivation tells the listeners first, while the lamp
    // is still on, and switches it off afterwards, as the next check confirms.
    EXPECT_EQ(seen, (std::vector<std::string>{"execute:on", "signal:on", "activate:on", "event:on", "finish:on",
                                              "deactivate:on", "offEvent:on"}));
    EXPECT_FALSE(lamp->activeSelf());
}

}  // namespace
