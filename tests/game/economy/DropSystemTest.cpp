/*
 * Checks how a drop request becomes pick-ups in the world: how many, worth how much, where they
 * land and under which parent. A test fills the drop table, then enters through a fired signal, a
 * direct call on the system, or DropFor, which answers with a type and a count. Small sources and
 * sections report a kind, a transform and a flag that stops drops. Pick-ups of a plain source hang
 * under the level area and come out one by one, while those of a staged segment hang under the
 * stage.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Rigidbody.h"
#include "game/construction/flow/LevelArea.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/SectionSignals.h"
#include "game/construction/sections/Segment.h"
#include "game/construction/stages/Stage.h"
#include "game/economy/boosters/CashBooster.h"
#include "game/economy/drops/BaseDropSource.h"
#include "game/economy/drops/DropExtensions.h"
#include "game/rewards/drops/DropSystem.h"
#include "game/economy/pickups/BuildingBoosterCollectable.h"
#include "game/economy/pickups/MoneyCollectable.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/timers/TimerDispatcher.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "tests/game/economy/PickupsFixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace economytest {

using engine::Vector3;
using game::Drop;
using game::DropType;
using game::EDropSource;

namespace {

// The two count numbers are the ends of a range with both included, and objects is the number of
// pick-ups a plain source throws for one drop. A chance of 100 pays every time in these tests, and
// 0 does not pay.
Drop Row(EDropSource source, int chance, DropType type, int x, int y, int objects = 1) {
    Drop d;
    d.Source = source;
    d.dropChance = chance;
    d.Type = type;
    d.count = {x, y};
    d.objectsCount = objects;
    return d;
}

struct Areas : game::ILevelAreaFactory {
    game::LevelArea* Create(const engine::TemplateRef& levelArea, engine::Transform* parent) override {
        return engine::GameObject::Create(levelArea.path, parent)->AddComponent<game::LevelArea>();
    }
};

struct TestSource : game::IDropSource {
    explicit TestSource(EDropSource type) : type(type) { object = engine::GameObject::Create("Source"); }
    EDropSource Type() const override { return type; }
    engine::Transform& Transform() const override { return object->transform(); }
    bool DropDisabled() const override { return disabled; }
    void SetDropDisabled(bool d) override { disabled = d; }
    EDropSource type;
    bool disabled = false;
    engine::GameObject* object;
};

// Staging does nothing here; the segment serves through its transform, from which the pick-ups are
// thrown.
struct TestSegment : game::Segment {
    void Stage() override {}
    void Unstage() override {}
};

// A section of a stage, as much as the drop system reads of it: its kind and whether it drops.
struct TestSection : game::ISection {
    explicit TestSection(EDropSource type) : type(type) { object = engine::GameObject::Create("Section"); }
    EDropSource Type() const override { return type; }
    engine::Transform& Transform() const override { return object->transform(); }
    bool DropDisabled() const override { return disabled; }
    void SetDropDisabled(bool d) override { disabled = d; }
    engine::Transform& BuildingPosition() const override { return object->transform(); }
    bool Engaged() const override { return false; }
    bool Completed() const override { return false; }
    std::vector<game::Segment*> Segments() const override { return {}; }
    int SegmentsCount() const override { return 0; }
    int StagedCount() const override { return 0; }
    engine::Event<>& OnCompleted() override { return completed; }
    engine::Event<game::Segment&>& OnSegmentStaged() override { return staged; }
    void Engage() override {}
    void Disengage() override {}
    game::Segment* ProcessSegment(engine::Transform&) override { return nullptr; }
    game::Segment* NextUnstagedSegment() const override { return nullptr; }
    void AutoCompleteSection() override {}
    void Initialize() override {}
    EDropSource type;
    bool disabled = false;
    engine::GameObject* object;
    engine::Event<> completed;
    engine::Event<game::Segment&> staged;
};

}  // namespace

// The drop system over the shipped pick-up pool, a drop table of the test's own and a level host
// holding one level area.
class DropSystemTest : public PickupsFixture {
protected:
    // The order matters. The seed makes the rolls repeat from run to run, the bus is bound before
    // the container starts, the host gets its area factory before it creates the level, and the
    // signals are declared before the system is initialized and begins to answer them.
    DropSystemTest() {
        engine::Random::Seed(7);
        container.BindInstance(bus);
        StartContainer();
        auto* coroutineObject = engine::GameObject::Create("Coroutines");
        coroutines = coroutineObject->AddComponent<game::CoroutineProvider>();
        auto* hostObject = engine::GameObject::Create("Host");
        host = hostObject->AddComponent<game::LevelInstanceParent>();
        host->LevelAreaFactory = &areas;
        host->CreateLevel(game::LevelConfig{"L", engine::TemplateRef{"Area"}});
        levels.Registry(host);
        bus.DeclareSignal<game::DropSourceInvoked>();
        game::DeclareSectionSignals(bus);
        system = std::make_unique<game::DropSystem>(bus, table, pool(), animations, levels, *coroutines, cash);
        system->Initialize();
    }

    std::vector<game::Collectable*> OutMoney() {
        std::vector<game::Collectable*> out;
        for (auto* c : world.FindObjectsOfType<game::MoneyCollectable>()) out.push_back(c);
        return out;
    }

    engine::di::SignalBus bus;
    // Tests write the rows after the system is built and still see them used, so the system has to
    // read this table when it drops and not keep a copy.
    game::DropSettings table;
    game::DropAnimationsSettings jumpSettings;
    game::DropAnimations animations{jumpSettings};
    Areas areas;
    game::Provider<game::LevelInstanceParent> levels;
    game::LevelInstanceParent* host = nullptr;
    game::CoroutineProvider* coroutines = nullptr;
    // Frames and Seconds do not drive this dispatcher, so a boost stays active through those waits
    // until a test ticks it by hand.
    game::TimerDispatcher timers;
    game::CashBooster cash{timers};
    // Declared last and so destroyed first, before the bus, table, animations and cash booster it
    // was built on.
    std::unique_ptr<game::DropSystem> system;
};

TEST_F(DropSystemTest, AMissingRowDropsNothingAndIsReportedOncePerSourceType) {
    table.Drops = {Row(EDropSource::Wall, 100, DropType::Money, 1, 1)};
    const int errors = engine::Log::ErrorCount();
    // A missing row answers with an undefined type, which sets it apart from a row whose chance
    // failed: that one keeps its type and has a count of 0.
    EXPECT_EQ(system->DropFor(EDropSource::Rent), (std::pair{DropType::Undefined, 0}));
    EXPECT_EQ(system->DropFor(EDropSource::Rent), (std::pair{DropType::Undefined, 0}));
    TestSource post(EDropSource::Post);
    bus.Fire(game::DropSourceInvoked{&post});
    bus.Fire(game::DropSourceInvoked{&post});
    Seconds(1);
    EXPECT_TRUE(OutMoney().empty());
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 2) << "Rent once, Post once";
}

TEST_F(DropSystemTest, DropForRollsTheCountThenTheChanceWithoutSpawning) {
    table.Drops = {Row(EDropSource::CafeResident, 100, DropType::Money, 3, 5, 3),
                   Row(EDropSource::RestaurantResident, 0, DropType::Money, 3, 5, 3),
                   Row(EDropSource::Rent, 100, DropType::Money, INT_MAX, INT_MAX, 2)};
    // The count is rolled first and then multiplied by the row's 3 objects, so 3, 4 and 5 become
    // 9, 12 and 15. No other value may appear, and the 200 rolls have to meet all three.
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        auto [type, count] = system->DropFor(EDropSource::CafeResident);
        EXPECT_EQ(type, DropType::Money);
        seen.insert(count);
        EXPECT_EQ(system->DropFor(EDropSource::RestaurantResident), (std::pair{DropType::Money, 0}));
    }
    EXPECT_EQ(seen, (std::set<int32_t>{9, 12, 15}));
    EXPECT_EQ(system->DropFor(EDropSource::Rent).second, INT_MAX) << "saturates instead of wrapping";
    Frames(2);
    EXPECT_TRUE(OutMoney().empty());
}

// Two pick-ups per drop times a cash multiplier of 3: six, the first at once and the rest a delay
// apart, all worth the same roll, all from where the source stood when it fired, each collectable
// only once it has landed.
TEST_F(DropSystemTest, AFiredSourceThrowsItsPickupsOneByOneFromWhereItFired) {
    table.Drops = {Row(EDropSource::GolfBall, 100, DropType::Money, 3, 5, 2)};
    table.DelayBetweenObjects = 0.1f;
    cash.Activate(3, 60);
    TestSource ball(EDropSource::GolfBall);
    ball.object->transform().SetPosition({4, 0, 4});
    bus.Fire(game::DropSourceInvoked{&ball});
    ball.object->transform().SetPosition({-20, 0, -20});
    ASSERT_EQ(OutMoney().size(), 1u) << "the first at once";
    game::Collectable* first = OutMoney()[0];
    // Being a child of the level area ties the pick-up to the area's lifetime, which the test that
    // destroys the area relies on.
    EXPECT_EQ(first->transform().parent(), &host->Level()->transform());
    EXPECT_EQ(first->DropSource(), EDropSource::GolfBall);
    EXPECT_FALSE(first->ColliderOf()->enabled()) << "not collectable in the air";
    Frames(5);
    EXPECT_EQ(OutMoney().size(), 2u);
    // At 0.1 seconds apart the second pick-up is due at 0.1 and the sixth at 0.5, so this wait
    // brings out the rest.
    Seconds(0.45f);
    auto all = OutMoney();
    ASSERT_EQ(all.size(), 6u);
    std::vector<Vector3> landings;
    std::vector<engine::Connection> landed;
    std::set<int32_t> counts;
    for (auto* c : all) {
        counts.insert(static_cast<game::MoneyCollectable*>(c)->count);
        // The pick-ups thrown first may be down already and would not report a landing any more,
        // so just those still in the air are watched. That is why at least three landings are
        // asked for below, and not six.
        if (!c->ColliderOf()->enabled())
            landed.push_back(
                c->OnEnableEvent.AddListener([&landings, c] { landings.push_back(c->transform().position()); }));
    }
    // One distinct value means the roll is made once for the whole drop. It stays within 3 to 5,
    // so neither the 2 objects nor the multiplier of 3 raises the worth of a single pick-up.
    EXPECT_EQ(counts.size(), 1u);
    EXPECT_GE(*counts.begin(), 3);
    EXPECT_LE(*counts.begin(), 5);
    Seconds(jumpSettings.DefaultJumpDuration);
    for (auto* c : all) EXPECT_TRUE(c->ColliderOf()->enabled());
    ASSERT_GE(landings.size(), 3u);
    // The source fired at (4, 0, 4), and the default jump goes 2 units along +Z, which gives (4,
    // 0, 6).
    for (const Vector3& p : landings)
        EXPECT_NEAR(glm::length(p - Vector3(4, 0, 6)), 0, 1e-3f) << "thrown ahead of the firing point";
}

// A cash boost multiplies the pick-ups of every drop while it runs and no longer once it has ended;
// what a source would pay (DropFor) never grows with it.
TEST_F(DropSystemTest, ACashBoostMultipliesDropsForItsDuration) {
    table.Drops = {Row(EDropSource::GardenBush, 100, DropType::Money, 2, 2)};
    table.DelayBetweenObjects = 0;
    TestSource bush(EDropSource::GardenBush);
    // Measures the growth in pick-ups and not their total, because those of earlier drops are
    // still lying in the world.
    auto dropOnce = [&] {
        const size_t before = OutMoney().size();
        system->OnDropSourceInvoked(bush);
        Frames(3);
        return OutMoney().size() - before;
    };
    EXPECT_EQ(dropOnce(), 1u);
    cash.Activate(2, 5);
    EXPECT_EQ(dropOnce(), 2u);
    EXPECT_EQ(system->DropFor(EDropSource::GardenBush), (std::pair{DropType::Money, 2}));
    // Ten ticks of 0.5 seconds use up the 5 seconds of the boost.
    for (int i = 0; i < 10; ++i) timers.Tick(0.5f, 0.5f);
    EXPECT_FALSE(cash.Active());
    EXPECT_EQ(dropOnce(), 1u);
}

// A staged window segment with a cash multiplier of 2: two pick-ups at once under the stage, thrown
// onto the stage with the wall jump and listed by it until collected; a furniture segment's pick-ups
// fly ahead with the floor jump. The row's objectsCount plays no part here.
TEST_F(DropSystemTest, StagedSegmentsThrowOntoTheirStageWhichListsThemUntilCollected) {
    table.Drops = {Row(EDropSource::Window, 100, DropType::Money, 4, 4, 5),
                   Row(EDropSource::Furniture, 100, DropType::Money, 2, 2, 5)};
    cash.Activate(2, 60);
    auto* stageObject = engine::GameObject::Create("Stage");
    auto* stage = stageObject->AddComponent<game::Stage>();
    stage->Bounds = {{10, 0, 10}, {4, 2, 4}};
    auto* segmentObject = engine::GameObject::Create("Segment", &stageObject->transform());
    segmentObject->transform().SetPosition({10, 1.5f, 10});
    auto* segment = segmentObject->AddComponent<TestSegment>();
    std::vector<std::pair<game::Collectable*, Vector3>> landings;
    std::vector<engine::Connection> listening;
    // Called after each throw. It skips pick-ups whose collider is already on, so on the second
    // call the landed window pick-ups are left out and just the furniture ones are recorded.
    auto listen = [&] {
        for (auto* c : OutMoney())
            if (!c->ColliderOf()->enabled())
                listening.push_back(c->OnEnableEvent.AddListener(
                    [&landings, c] { landings.emplace_back(c, c->transform().position()); }));
    };

    TestSection window(EDropSource::Window);
    bus.Fire(game::SegmentStaged(&window, segment, stage));
    auto windows = OutMoney();
    ASSERT_EQ(windows.size(), 2u) << "both at once";
    ASSERT_EQ(stage->Collectables.size(), 2u);
    for (auto* c : windows) {
        EXPECT_EQ(c->transform().parent(), &stageObject->transform());
        EXPECT_EQ(c->Count(), 4);
        EXPECT_EQ(c->DropSource(), EDropSource::Window);
    }
    listen();
    Seconds(jumpSettings.WallJumpDuration + 0.05f);
    ASSERT_EQ(landings.size(), 2u);
    for (auto& [c, p] : landings) {
        EXPECT_NEAR(p.y, 0, 1e-3f) << "at the stage's centre height";
        // The landing spot may vary by up to 1 unit from the stage's centre on x and z, so those
        // are checked as a range while the height is exact.
        EXPECT_LE(std::abs(p.x - 10), 1.0f + 1e-3f);
        EXPECT_LE(std::abs(p.z - 10), 1.0f + 1e-3f);
    }

    landings.clear();
    TestSection furniture(EDropSource::Furniture);
    bus.Fire(game::SegmentStaged(&furniture, segment, stage));
    ASSERT_EQ(stage->Collectables.size(), 4u);
    listen();
    Seconds(jumpSettings.FloorJumpDuration + 0.05f);
    ASSERT_EQ(landings.size(), 2u);
    // The segment stands at (10, 1.5, 10) and the floor jump adds (0, 1, 5), so both land at (10,
    // 2.5, 15).
    for (auto& [c, p] : landings) EXPECT_NEAR(glm::length(p - Vector3(10, 2.5f, 15)), 0, 1e-3f);

    windows[0]->Collect();
    EXPECT_EQ(stage->Collectables.size(), 3u);
    EXPECT_EQ(std::count(stage->Collectables.begin(), stage->Collectables.end(), windows[0]), 0);

    furniture.disabled = true;
    bus.Fire(game::SegmentStaged(&furniture, segment, stage));
    EXPECT_EQ(stage->Collectables.size(), 3u) << "a section set not to drop drops nothing";
}

// A one-time stage dropper's pick-up: one, at the stage's centre half a unit up, neither multiplied
// nor listed.
TEST_F(DropSystemTest, AStageDropSourceDropsOnePickupAtTheStageCentre) {
    table.Drops = {Row(EDropSource::BuildingBooster, 100, DropType::BuildingBooster, 1, 1, 3)};
    // With 3 objects in the row and a multiplier of 3, a plain source would throw 9 pick-ups; this
    // path ignores both numbers.
    cash.Activate(3, 60);
    auto* stage = engine::GameObject::Create("Stage")->AddComponent<game::Stage>();
    stage->Center = {2, 1, 2};
    system->OnStageDropSourceInvoked(*stage, EDropSource::BuildingBooster);
    auto boosters = world.FindObjectsOfType<game::BuildingBoosterCollectable>();
    ASSERT_EQ(boosters.size(), 1u);
    EXPECT_EQ(boosters[0]->transform().parent(), &stage->transform());
    EXPECT_EQ(boosters[0]->transform().position(), Vector3(2, 1.5f, 2));
    EXPECT_TRUE(stage->Collectables.empty());
}

TEST_F(DropSystemTest, DisabledSourcesAndFailedChancesDropNothing) {
    // The Post row has a full chance, so the disabled flag alone holds it back, while Trash is
    // enabled and is held back by its chance of 0. The 50 rounds give a wrong roll room to show.
    table.Drops = {Row(EDropSource::Post, 100, DropType::Money, 1, 1),
                   Row(EDropSource::Trash, 0, DropType::Money, 1, 1)};
    TestSource post(EDropSource::Post);
    post.disabled = true;
    TestSource trash(EDropSource::Trash);
    for (int i = 0; i < 50; ++i) {
        system->OnDropSourceInvoked(post);
        system->OnDropSourceInvoked(trash);
    }
    Seconds(0.5f);
    EXPECT_TRUE(OutMoney().empty());
}

TEST_F(DropSystemTest, ASequenceStopsWithItsLevelAreaAndNeverEnablesWhatWentWithIt) {
    table.Drops = {Row(EDropSource::SwimmingCirce, 100, DropType::Money, 1, 1, 10)};
    TestSource ring(EDropSource::SwimmingCirce);
    system->OnDropSourceInvoked(ring);
    Frames(6);
    const size_t thrown = OutMoney().size();
    // These two bounds make sure the area is destroyed in the middle of the sequence, with some
    // pick-ups out and some of the ten still to come.
    ASSERT_GE(thrown, 2u);
    ASSERT_LT(thrown, 10u);
    const int errors = engine::Log::ErrorCount();
    engine::Destroy(&host->Level()->gameObject());
    Seconds(2);
    EXPECT_TRUE(OutMoney().empty()) << "the area took its pick-ups with it and no more came";
    EXPECT_EQ(pool().Find(game::CollectableId::Of(DropType::Money))->NumActive(), 0);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

// Where each kind of throw lands: an item at the origin facing +Z, a source turned by its yaw.
TEST_F(DropSystemTest, EachJumpLandsWhereItsKindSays) {
    // The settings are changed after the animations object was built, so it has to read them when
    // it jumps. Both numbers of a pair are equal, which fixes the landing at (2, 0, 1) whichever
    // one is taken.
    jumpSettings.KeyForwardJumpOffset = {1, 1};
    jumpSettings.KeySideJumpOffset = {2, 2};
    auto* sourceObject = engine::GameObject::Create("Source");
    engine::Transform& source = sourceObject->transform();
    game::Bounds stage{{10, 3, 10}, {0.5f, 6, 0.5f}};
    struct Case {
        const char* kind;
        float sourceYaw;
        std::function<engine::Tween(engine::Transform&)> jump;
        Vector3 end;
    };
    auto& a = animations;
    // A yaw of 90 turns the source's own +Z to world +X and its own +X to world -Z. Post and
    // Resident land along the source's +Z, 5 and 2 units out, and 270 makes that -X for Resident.
    // ParkingSpace and GardenBush land along the source's +X, 2 and 5 units out.
    const Case cases[] = {
        {"Default", 0, [&](engine::Transform& i) { return a.DefaultDropJump(i); }, {0, 0, 2}},
        {"Floor", 0, [&](engine::Transform& i) { return a.FloorDropJump(i, stage); }, {0, 1, 5}},
        {"GarbageBag", 0, [&](engine::Transform& i) { return a.GarbageBagDropJump(i); }, {2, 0, 0}},
        {"ParkingSpace", 90, [&](engine::Transform& i) { return a.ParkingSpaceDropJump(source, i); }, {0, 0, -2}},
        {"Post", 90, [&](engine::Transform& i) { return a.PostDropJump(source, i); }, {5, -1, 0}},
        {"GardenBush", 0, [&](engine::Transform& i) { return a.GardenBushDropJump(source, i); }, {5, -1, 0}},
        {"Resident", 270, [&](engine::Transform& i) { return a.ResidentDropJump(source, i); }, {-2, 0, 0}},
        {"Key", 0, [&](engine::Transform& i) { return a.KeyDropJump(i); }, {2, 0, 1}},
    };
    for (const auto& c : cases) {
        source.SetRotation(engine::math::Euler({0, c.sourceYaw, 0}));
        auto* item = engine::GameObject::Create(c.kind);
        c.jump(item->transform());
        Seconds(1);
        const Vector3 p = item->transform().position();
        EXPECT_NEAR(glm::length(p - c.end), 0, 1e-3f) << c.kind << " landed at " << p.x << "," << p.y << "," << p.z;
        const float yaw = engine::math::EulerAngles(item->transform().rotation()).y;
        // The key keeps its heading, while the others may turn up to 45 degrees either way. Angles
        // are read from 0 to 360 here, so a turn of -45 shows as 315.
        if (std::string(c.kind) == "Key")
            EXPECT_NEAR(yaw, 0, 1e-3f);
        else
            EXPECT_TRUE(yaw <= 45.01f || yaw >= 314.99f) << c.kind << " yaw " << yaw;
    }

    // The wall throw lands inside the stage near its middle, at its centre height, driving the body.
    for (bool withBody : {false, true}) {
        auto* item = engine::GameObject::Create("Wall");
        // Gravity is off so that the body does not fall on its own and change the height checked
        // below.
        if (withBody) item->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        a.WallDropJump(item->transform(), stage);
        Seconds(1);
        const Vector3 p = item->transform().position();
        EXPECT_NEAR(p.y, 3, 1e-3f);
        EXPECT_GE(p.x, 9.75f - 1e-4f);
        EXPECT_LE(p.x, 10.25f + 1e-4f);
        EXPECT_GE(p.z, 9.75f - 1e-4f);
        EXPECT_LE(p.z, 10.25f + 1e-4f);
    }
}

TEST_F(DropSystemTest, BaseDropSourcesPayTheSystemDirectlyAndDropTypesNameTheirPickupClass) {
    table.Drops = {Row(EDropSource::BuildingBooster, 100, DropType::BuildingBooster, 1, 1)};
    auto* object = engine::GameObject::Create("Booster source");
    auto* source = object->AddComponent<game::BaseDropSource>();
    source->System = system.get();
    // Calls the method by its name on the component, so the string has to match the name the
    // component is registered with.
    engine::EditorEvent wired;
    wired.AddCall({{}, engine::Ref<engine::Component>(source), "DropSourceInvoked", {}});
    int fired = 0;
    auto counted = bus.Subscribe<game::DropSourceInvoked>([&] { ++fired; });
    // Untyped sources pay nothing; typed ones through the content's event.
    wired.Invoke();
    EXPECT_TRUE(world.FindObjectsOfType<game::BuildingBoosterCollectable>().empty());
    const int errors = engine::Log::ErrorCount();
    engine::LoadContext ctx;
    // Sets the kind from text through the field's registered reader, as loading content would. The
    // unchanged error count then shows that the name was understood.
    engine::TypeRegistry::Of<game::BaseDropSource>()->FindField("Type")->read(source, "BuildingBooster", ctx);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    wired.Invoke();
    EXPECT_EQ(world.FindObjectsOfType<game::BuildingBoosterCollectable>().size(), 1u);
    EXPECT_EQ(fired, 0) << "no signal";

    // Type descriptors are compared by address. Kinds without a pick-up class give null, so a
    // caller has to check before using the result.
    EXPECT_EQ(game::DropExtensions::Type(DropType::Money), &typeid(game::MoneyCollectable));
    EXPECT_EQ(game::DropExtensions::Type(DropType::BuildingBooster), &typeid(game::BuildingBoosterCollectable));
    for (DropType none : {DropType::Undefined, DropType::Key, DropType::MoneyCase})
        EXPECT_EQ(game::DropExtensions::Type(none), nullptr);
}

}  // namespace economytest
