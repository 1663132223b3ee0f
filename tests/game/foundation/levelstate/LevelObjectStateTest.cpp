#include "game/construction/flow/LevelArea.h"
#include "tests/game/foundation/levelstate/LevelStateFixture.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/levelstate/LevelStateSaver.h"
#include "game/foundation/save/SaveRecords.h"
#include "game/foundation/save/SaveTypes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::di::Container;
using namespace game;

struct DoorState : LevelSaveableState {
    int Opened = 0;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Opened", &DoorState::Opened);
    }
};
struct LampState : LevelSaveableState {
    bool Lit = false;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Lit", &LampState::Lit);
    }
};
const SaveTypeRegistration<LevelSaveableState, DoorState> STOREYLINE_UNIQUE_NAME(doorType)("Storeyline.Tests.LevelDoorState, Storeyline.Tests");
const SaveTypeRegistration<LevelSaveableState, LampState> STOREYLINE_UNIQUE_NAME(lampType)("Storeyline.Tests.LevelLampState, Storeyline.Tests");

class Door : public LevelSaveable<DoorState> {
public:
    DoorState Serialize() override {
        DoorState s;
        s.Opened = opened;
        return s;
    }
    void Deserialize(const DoorState& s) override { opened = s.Opened; }
    int opened = 0;
};

// Takes a state only halfway before failing: the saver must put it back.
class BrokenDoor : public Door {
public:
    void Deserialize(const DoorState& s) override {
        opened = s.Opened;
        if (s.Opened > 0) throw std::runtime_error("hinge missing");
    }
};

// Every area has the same two authored doors, as every instance of one template carries the same ids.
struct DoorsAreaFactory : ILevelAreaFactory {
    explicit DoorsAreaFactory(Container& c) : container(c) {}
    LevelArea* Create(const engine::TemplateRef& levelArea, engine::Transform* parent) override {
        auto* root = engine::GameObject::Create(levelArea.path, parent);
        auto* area = container.InstantiateComponent<LevelArea>(*root);
        auto* hidden = engine::GameObject::Create("Hidden", &root->transform());
        hidden->SetActive(false);  // inactive objects keep their state too
        AddDoor<Door>(*root, "Gate_0b7e3c1a-4f1d-4c2a-9a57-3c1f2e8d9b10");
        if (withBrokenDoor) AddDoor<BrokenDoor>(*root, "Shed_6a1f9e2b-3d4c-4b5a-8e7f-1a2b3c4d5e6f");
        if (withUnnamedDoor) AddDoor<Door>(*root, "");
        if (withTwinGate) AddDoor<Door>(*root, "Gate_0b7e3c1a-4f1d-4c2a-9a57-3c1f2e8d9b10");
        AddDoor<Door>(*hidden, "Cellar_9c8b7a6d-5e4f-4a3b-b2c1-0f9e8d7c6b5a");
        return area;
    }
    template <class D>
    void AddDoor(engine::GameObject& parent, const std::string& id) {
        auto* go = engine::GameObject::Create(id.substr(0, id.find('_')), &parent.transform());
        auto* door = container.InstantiateComponent<D>(*go);
        door->SetId(id);
    }
    Container& container;
    bool withBrokenDoor = false;
    bool withUnnamedDoor = false;
    bool withTwinGate = false;
};

const std::string kGate = "Gate_0b7e3c1a-4f1d-4c2a-9a57-3c1f2e8d9b10";
const std::string kShed = "Shed_6a1f9e2b-3d4c-4b5a-8e7f-1a2b3c4d5e6f";
const std::string kCellar = "Cellar_9c8b7a6d-5e4f-4a3b-b2c1-0f9e8d7c6b5a";

class LevelObjectStateTest : public levelstatetest::LevelStateFixture {
protected:
    ILevelAreaFactory& AreaFactory() override { return factory; }
    Door& DoorWithId(const std::string& id) {
        for (auto* d : host->Level()->gameObject().GetComponentsInChildren<Door>(true))
            if (d->Id() == id) return *d;
        throw std::logic_error("no door " + id);
    }
    static int Opened(const LevelStateSave& save, int level, const std::string& id) {
        auto l = save.LevelsState.find(level);
        if (l == save.LevelsState.end()) return -1;
        auto s = l->second.SaveableStates.find(id);
        if (s == l->second.SaveableStates.end()) return -1;
        auto* door = dynamic_cast<const DoorState*>(s->second.get());
        return door ? door->Opened : -2;
    }
    // Through the save's own JSON form, "$type" and all.
    static LevelStateSave RoundTrip(const LevelStateSave& save, engine::Json* written = nullptr) {
        const auto* type = SaveRecordTypes::Of<LevelStateSave>();
        engine::Json json = type->write(save);
        if (written) *written = json;
        auto record = type->create();
        engine::LoadContext ctx;
        EXPECT_TRUE(type->read(json, *record, ctx));
        return static_cast<const LevelStateSave&>(*record);
    }

    DoorsAreaFactory factory{container};
};

TEST_F(LevelObjectStateTest, StatesSurviveASaveAndReloadAndSwitchingLevelsAndBack) {
    int loaded = 0;
    auto c = saver().OnSaveLoaded().Subscribe([&] { ++loaded; });
    saver().PrepareInitial();
    EXPECT_TRUE(saver().SaveLoaded());
    EXPECT_EQ(loaded, 1);

    PlayLevel(1);
    DoorWithId(kGate).opened = 3;
    DoorWithId(kCellar).opened = 1;
    engine::Json json;
    LevelStateSave reloaded = RoundTrip(saver().Serialize(), &json);
    EXPECT_EQ(json["LevelsState"]["1"]["SaveableStates"][kGate]["$type"], "Storeyline.Tests.LevelDoorState, Storeyline.Tests");
    EXPECT_EQ(json["LevelsState"]["1"]["SaveableStates"][kGate]["Opened"], 3);
    EXPECT_EQ(Opened(reloaded, 1, kCellar), 1);

    // A new run: the reloaded record goes to a fresh saver through the same path a loaded save takes.
    saver().Deserialize(reloaded, SaveNow());
    PlayLevel(1);
    EXPECT_EQ(DoorWithId(kGate).opened, 3);
    EXPECT_EQ(DoorWithId(kCellar).opened, 1);

    PlayLevel(2);  // a fresh number starts from the template's states
    EXPECT_EQ(DoorWithId(kGate).opened, 0);
    DoorWithId(kGate).opened = 7;
    LevelStateSave both = RoundTrip(saver().Serialize());
    EXPECT_EQ(Opened(both, 1, kGate), 3);
    EXPECT_EQ(Opened(both, 2, kGate), 7);

    PlayLevel(1);
    EXPECT_EQ(DoorWithId(kGate).opened, 3);
    PlayLevel(2);
    EXPECT_EQ(DoorWithId(kGate).opened, 7);
}

TEST_F(LevelObjectStateTest, CollectingBeforeAnyAreaOrAfterItIsGoneGivesWhatIsStored) {
    EXPECT_TRUE(saver().Serialize().LevelsState.empty());  // not even loaded yet
    saver().PrepareInitial();
    EXPECT_TRUE(saver().Serialize().LevelsState.empty());  // a pause right after start

    PlayLevel(1);
    DoorWithId(kGate).opened = 2;
    LevelStateSave first = saver().Serialize();
    // The level number moves on before the next area exists: states stay under the old number.
    levels.number = 2;
    DoorWithId(kGate).opened = 4;
    LevelStateSave moved = saver().Serialize();
    EXPECT_EQ(Opened(moved, 1, kGate), 4);
    EXPECT_EQ(moved.LevelsState.count(2), 0u);
    // What was handed out is a snapshot.
    EXPECT_EQ(Opened(first, 1, kGate), 2);

    engine::Destroy(&DoorWithId(kCellar).gameObject());
    world.Step(0.02f);
    LevelStateSave afterDestroy = saver().Serialize();
    EXPECT_EQ(Opened(afterDestroy, 1, kCellar), 0);  // kept from before, never removed

    host->CleanUp();
    world.Step(0.02f);
    EXPECT_EQ(Opened(saver().Serialize(), 1, kGate), 4);
}

TEST_F(LevelObjectStateTest, SnapshotsShareTheStatesOfLevelsNotBeingPlayed) {
    saver().PrepareInitial();
    PlayLevel(1);
    DoorWithId(kGate).opened = 3;
    saver().Serialize();
    PlayLevel(2);
    DoorWithId(kGate).opened = 4;
    LevelStateSave first = saver().Serialize();
    DoorWithId(kGate).opened = 5;
    LevelStateSave second = saver().Serialize();

    EXPECT_TRUE(first.LevelsState.at(1).SaveableStates.SharesWith(second.LevelsState.at(1).SaveableStates));
    EXPECT_FALSE(first.LevelsState.at(2).SaveableStates.SharesWith(second.LevelsState.at(2).SaveableStates));
    EXPECT_EQ(Opened(first, 2, kGate), 4);
    EXPECT_EQ(Opened(second, 2, kGate), 5);
    EXPECT_EQ(Opened(RoundTrip(second), 1, kGate), 3);
}

TEST_F(LevelObjectStateTest, OneFailingObjectDoesNotKeepTheOthersFromTheirStates) {
    factory.withBrokenDoor = true;
    LevelStateSave stored;
    auto door = [](int opened) {
        auto s = std::make_shared<DoorState>();
        s->Opened = opened;
        return s;
    };
    stored.LevelsState[1].SaveableStates[kShed] = door(5);
    stored.LevelsState[1].SaveableStates[kGate] = door(6);
    stored.LevelsState[1].SaveableStates[kCellar] = std::make_shared<LampState>();  // wrong class
    saver().Deserialize(stored, SaveNow());

    engine::LogCapture log;
    ASSERT_NO_THROW(PlayLevel(1));
    EXPECT_EQ(DoorWithId(kShed).opened, 0);  // given back its initial state
    EXPECT_EQ(DoorWithId(kGate).opened, 6);
    EXPECT_EQ(DoorWithId(kCellar).opened, 0);
    EXPECT_TRUE(log.Contains(kShed));
    EXPECT_TRUE(log.Contains("is not"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    // The next collection overwrites the wrong state with the object's own.
    EXPECT_EQ(Opened(saver().Serialize(), 1, kCellar), 0);
}

TEST_F(LevelObjectStateTest, AnObjectWithoutAnIdIsReportedAndNotKept) {
    factory.withUnnamedDoor = true;
    saver().PrepareInitial();
    engine::LogCapture log;
    PlayLevel(1);
    EXPECT_EQ(log.CountContaining("has no saveable id"), 1);
    auto saved = saver().Serialize();
    EXPECT_EQ(saved.LevelsState.at(1).SaveableStates.count(""), 0u);
    EXPECT_EQ(saved.LevelsState.at(1).SaveableStates.size(), 2u);
}

TEST_F(LevelObjectStateTest, ObjectChangesAndApplicationPausesAskForASave) {
    saver().PrepareInitial();
    PlayLevel(1);
    DoorWithId(kGate).ScheduleSave();
    tracker->OnApplicationPause(true);
    tracker->OnApplicationPause(false);
    EXPECT_EQ(scheduler.requests, 3);
}

}  // namespace

namespace {

// What this build cannot take in the level being played stays in the record: a state it refused is
// left alone (the object keeps its template's state, with no second line), and the members a newer
// build added to a state it does take are written again with the object's new state.
TEST_F(LevelObjectStateTest, RefusedStatesAndUnknownMembersOfTheLevelPlayedAreKept) {
    const auto* type = SaveRecordTypes::Of<LevelStateSave>();
    engine::Json json = engine::Json::parse(R"({"LevelsState": {"1": {"SaveableStates": {
        "Gate_0b7e3c1a-4f1d-4c2a-9a57-3c1f2e8d9b10": {"$type": "Storeyline.Tests.LevelDoorState, Storeyline.Tests",
                                                      "Opened": 2, "Hinges": 3},
        "Cellar_9c8b7a6d-5e4f-4a3b-b2c1-0f9e8d7c6b5a": {"$type": "Storeyline.Tests.LevelDoorState, Storeyline.Tests",
                                                        "Opened": "wide"}}}}})");
    auto record = type->create();
    engine::LoadContext ctx;
    ctx.path = "save";
    {
        engine::LogCapture log;
        EXPECT_TRUE(type->read(json, *record, ctx));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("\"" + kCellar + "\" is refused (field 'Opened': expected an integer)"));
    }
    saver().Deserialize(static_cast<const LevelStateSave&>(*record), SaveNow());
    engine::LogCapture log;
    PlayLevel(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(DoorWithId(kGate).opened, 2);
    EXPECT_EQ(DoorWithId(kCellar).opened, 0);

    DoorWithId(kGate).opened = 5;
    engine::Json written = type->write(saver().Serialize());
    const auto& states = written["LevelsState"]["1"]["SaveableStates"];
    EXPECT_EQ(states[kGate]["Opened"], 5);
    EXPECT_EQ(states[kGate]["Hinges"], 3);
    // Collected from the object now that it is played: its own state replaces the refused one.
    EXPECT_EQ(states[kCellar]["Opened"], 0);
}

}  // namespace

namespace {

// Two objects of one level under one id would share one stored state: the loader says so once.
TEST_F(LevelObjectStateTest, TwoObjectsWithOneIdAreReportedOnce) {
    factory.withTwinGate = true;
    saver().PrepareInitial();
    engine::LogCapture log;
    PlayLevel(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("field 'id': \"Gate\" and \"Gate\" share the saveable id \"" + kGate + "\""));
    EXPECT_EQ(ReportSharedSaveableIds(host->Level()->gameObject(), "Levels/L1"), 1);
}

}  // namespace
