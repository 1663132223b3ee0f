#include "BuildingFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/construction/sections/FloorSection.h"
#include "game/construction/sections/Segment.h"
#include "game/abilities/boosters/PlayerBuildingBooster.h"
#include "game/abilities/building/ForceBuildingStatsSetter.h"
#include "game/abilities/building/UnitBuildingStatsRegulator.h"

#include <functional>
#include <string>
#include <vector>

namespace unittest {
namespace {

using game::ISection;
using game::Segment;

// Frames from the step's start at which a wait of s seconds ends at the fixture's 0.02 s frames.
int FramesOf(float seconds) { return static_cast<int>(seconds / 0.02f + 0.5f); }

class UnitBuildingStepsTest : public BuildingFixture {
protected:
    // "what@frame" lines of a builder's events, frames counted from the call.
    std::vector<std::string> log;
    engine::Connections recording;
    long origin = 0;

    std::string At() const { return "@" + std::to_string(Frame() - origin); }
    static std::string NameOf(ISection& s) { return dynamic_cast<engine::Component&>(s).gameObject().name(); }
    void Record(Builder& b, const std::string& who = "") {
        origin = Frame();
        auto* building = b.building;
        recording += building->BuildingStarted.Subscribe(
            [=, this](ISection& s) { log.push_back(who + "started " + NameOf(s) + At()); });
        recording += building->OnBuild.Subscribe([=, this](ISection& s, Segment* seg) {
            log.push_back(who + "build " + NameOf(s) + " " + (seg ? seg->gameObject().name() : "-") + At());
        });
        recording += building->BeforeSegmentProcessing.Subscribe([=, this] { log.push_back(who + "process" + At()); });
        recording += building->BuildingStopped.Subscribe([=, this] { log.push_back(who + "stopped" + At()); });
    }
};

// The next step starts before the previous one reports its stop, and the cooldown is chosen by
// whether the unit walks when the segment is processed.
TEST_F(UnitBuildingStepsTest, TwoWallStepsAcrossACooldownRaiseTheirEventsInOrder) {
    struct Case {
        const char* name;
        bool walking;
        float cooldown;
    };
    for (const Case& c : {Case{"standing", false, kCooldown}, Case{"walking", true, kCooldownInMotion}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        recording.Clear();
        Builder b = MakeBuilder("builder");
        auto* wall = Wall();
        ASSERT_TRUE(wall);
        wall->gameObject().SetName("Wall");
        Record(b);
        recording += wall->OnSegmentStaged().Subscribe(
            [&](Segment& s) { log.push_back("staged " + s.gameObject().name() + At()); });
        if (c.walking) b.movement->SetMovementDirection({1, 0, 0});

        Enter(b, *wall);
        EXPECT_TRUE(wall->Engaged());
        EXPECT_TRUE(b.building->Building);
        EXPECT_EQ(b.building->CurrentSection(), wall);

        const int delay = FramesOf(kDelay), second = delay + FramesOf(c.cooldown);
        Frames(second + delay);
        const std::string d = "@" + std::to_string(delay), s = "@" + std::to_string(second),
                          p = "@" + std::to_string(second + delay);
        EXPECT_EQ(log, (std::vector<std::string>{"started Wall@0", "build Wall Row0@0", "process" + d,
                                                 "staged Row0" + d, "started Wall" + s, "build Wall Row1" + s,
                                                 "stopped" + s, "process" + p, "staged Row1" + p}));
        EXPECT_EQ(wall->StagedCount(), 2);
        EXPECT_TRUE(wall->Engaged()) << "the third step holds it";
        if (c.walking) b.movement->SetMovementDirection({0, 0, 0});
    }
}

// Windows get the player's fixed quick timings; the wall step after one runs with the timed boost's
// values while a boost runs and with the unit's own otherwise.
TEST_F(UnitBuildingStepsTest, AWindowStepRunsAtItsFixedTimingsAndTheNextWallStepGetsItsOwnBack) {
    struct Case {
        const char* name;
        bool boosted;
        float wallDelay, wallCooldown;
    };
    for (const Case& c : {Case{"no boost", false, kDelay, kCooldown}, Case{"timed boost", true, 0.05f, 0.1f}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        recording.Clear();
        Builder b = MakeBuilder("player");
        auto* regulator = b.building->gameObject().AddComponent<game::UnitBuildingStatsRegulator>();
        regulator->unitBuilding = b.building;
        auto* forced = b.unit->AddComponent<game::ForceBuildingStatsSetter>();
        forced->unitBuilding = b.building;
        forced->statsRegulator = regulator;
        forced->buildingBooster = b.unit->AddComponent<game::PlayerBuildingBooster>();
        if (c.boosted) regulator->ActivateBoost(0.05f, 0.1f, 0.2f);
        Frames(1);  // the setter listens from its start

        auto* window = Window();
        auto* wall = Wall();
        ASSERT_TRUE(window && wall);
        window->gameObject().SetName("Window");
        wall->gameObject().SetName("Wall");
        Record(b);
        Enter(b, *window);
        Enter(b, *wall);
        EXPECT_FLOAT_EQ(b.building->delayAfterAnimation, 0.0425f);
        EXPECT_FLOAT_EQ(b.building->cooldown, 0.085f);
        EXPECT_FLOAT_EQ(b.building->cooldownInMotion, 0.17f);

        // 0.0425 s ends in the third frame, and 0.085 s after that in the fifth.
        const int wallStart = 3 + 5, wallProcess = wallStart + FramesOf(c.wallDelay);
        Frames(wallProcess);
        EXPECT_EQ(log, (std::vector<std::string>{
                           "started Window@0", "build Window Sill@0", "process@3",
                           "started Wall@" + std::to_string(wallStart), "build Wall Row0@" + std::to_string(wallStart),
                           "stopped@" + std::to_string(wallStart), "process@" + std::to_string(wallProcess)}));
        EXPECT_FLOAT_EQ(b.building->delayAfterAnimation, c.wallDelay);
        EXPECT_FLOAT_EQ(b.building->cooldown, c.wallCooldown);
        EXPECT_EQ(regulator->Boosted, c.boosted);
    }
}

// The least built section goes first, so two walls in reach rise row by row in turn; a section that
// comes in again while listed is not listed twice.
TEST_F(UnitBuildingStepsTest, TwoWallsInReachAreBuiltInTurn) {
    Builder b = MakeBuilder("builder");
    auto* a = Wall({0, 0, 3});
    auto* c = Wall({3, 0, 3});
    ASSERT_TRUE(a && c);
    a->gameObject().SetName("A");
    c->gameObject().SetName("B");
    std::vector<std::string> order;
    auto sub = b.building->OnBuild.Subscribe([&](ISection& s, Segment*) { order.push_back(NameOf(s)); });
    Enter(b, *a);
    Enter(b, *c);
    Enter(b, *a);
    EXPECT_EQ(b.building->SectionsInRange().size(), 2u);

    const int step = FramesOf(kDelay) + FramesOf(kCooldown);
    Frames(step * 5 + 1);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "A", "B", "A", "B"}));
    EXPECT_EQ(a->StagedCount(), 3);
    EXPECT_EQ(c->StagedCount(), 2);

    // Finished sections drop out; the builder goes idle once both are done.
    Frames(step * 7);
    EXPECT_TRUE(a->Completed() && c->Completed());
    EXPECT_FALSE(b.building->Building);
    EXPECT_FALSE(a->Engaged() || c->Engaged());
    EXPECT_EQ(order.size(), 12u);
}

// A unit whose best candidate is held by another builds nothing, not even another section in its
// reach, until one of its own occasions comes: here its stop after a walk.
TEST_F(UnitBuildingStepsTest, ASectionEngagedByOneBuilderIsSkippedByTheSecond) {
    Builder first = MakeBuilder("first");
    Builder second = MakeBuilder("second");
    auto* a = Wall({0, 0, 3});
    auto* c = Wall({3, 0, 3});
    ASSERT_TRUE(a && c);
    Enter(first, *a);
    ASSERT_TRUE(a->Engaged());
    Enter(second, *a);
    Enter(second, *c);
    EXPECT_FALSE(second.building->Building);

    Frames((FramesOf(kDelay) + FramesOf(kCooldown)) * 2);
    EXPECT_EQ(a->StagedCount(), 2) << "the first builder keeps building it";
    EXPECT_EQ(c->StagedCount(), 0);
    EXPECT_FALSE(second.building->Building) << "the first builder's releases do not wake the second";

    second.movement->SetMovementDirection({1, 0, 0});
    second.movement->SetMovementDirection({0, 0, 0});
    EXPECT_TRUE(second.building->Building);
    EXPECT_EQ(second.building->CurrentSection(), c) << "the less built wall, free";
}

// Boarding a vehicle switches the player off and the end of a level destroys it: either way, mid-step,
// the section must come free for other builders, and the unit forgets what was in its reach.
TEST_F(UnitBuildingStepsTest, ABuilderSwitchedOffMidStepLeavesItsSectionFree) {
    struct Case {
        const char* name;
        void (*switchOff)(Builder&);
    };
    const Case cases[] = {
        {"object switched off", [](Builder& b) { b.unit->SetActive(false); }},
        {"component switched off", [](Builder& b) { b.building->SetEnabled(false); }},
        {"destroyed", [](Builder& b) { engine::DestroyImmediate(b.unit); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        recording.Clear();
        Builder b = MakeBuilder("builder");
        const engine::Ref<engine::GameObject> unit(b.unit);
        auto* wall = Wall();
        ASSERT_TRUE(wall);
        wall->gameObject().SetName("Wall");
        Record(b);
        Enter(b, *wall);
        Frames(2);
        c.switchOff(b);
        EXPECT_FALSE(wall->Engaged());
        Frames(FramesOf(kDelay) + FramesOf(kCooldown));
        EXPECT_EQ(wall->StagedCount(), 0) << "the cut step does not process its segment";
        EXPECT_EQ(log, (std::vector<std::string>{"started Wall@0", "build Wall Row0@0", "stopped@2"}));
        if (unit) {
            EXPECT_FALSE(b.building->Building);
            EXPECT_EQ(b.building->CurrentSection(), nullptr);
            EXPECT_TRUE(b.building->SectionsInRange().empty());
        }

        Builder other = MakeBuilder("other");
        Enter(other, *wall);
        EXPECT_TRUE(other.building->Building);
        EXPECT_EQ(other.building->CurrentSection(), wall);
        recording.Clear();
        engine::DestroyImmediate(other.unit);
        if (unit) engine::DestroyImmediate(unit.Get());
        engine::DestroyImmediate(&wall->gameObject());
    }
}

// A kind of its own: a wall's subclass is not a wall for the builder, so it gets no waits.
class KindlessWall : public game::WallSection {
public:
    engine::Transform* processedFrom = nullptr;
    Segment* ProcessSegment(engine::Transform& processor) override {
        processedFrom = &processor;
        return WallSection::ProcessSegment(processor);
    }
};

// Runs a call once, in the Update phase of the next frame.
class InUpdate : public engine::Component {
public:
    std::function<void()> call;
    void Update() override {
        if (!call) return;
        auto c = std::move(call);
        call = {};
        c();
    }
};

// A step without waits still spans two frames, even one started in a frame's Update before its
// routines run; segments are built from the unit itself, not from its reach.
TEST_F(UnitBuildingStepsTest, AKindWithoutWaitsStillTakesTwoFramesPerStep) {
    Builder b = MakeBuilder("builder");
    auto* go = engine::GameObject::Create("Kindless");
    go->SetActive(false);
    auto* wall = go->AddComponent<KindlessWall>();
    for (int i = 0; i < 2; ++i) {
        auto* row = engine::GameObject::Create("Row" + std::to_string(i), &go->transform());
        wall->segments.emplace_back(row->AddComponent<game::BuildingSegment>());
    }
    go->SetActive(true);
    wall->Initialize();
    engine::LogCapture capture;
    Record(b);
    engine::GameObject::Create("caller")->AddComponent<InUpdate>()->call = [&] { Enter(b, *wall); };

    Frames(1);
    EXPECT_EQ(wall->StagedCount(), 0) << "not in the frame the step began";
    Frames(4);
    EXPECT_EQ(
        log, (std::vector<std::string>{"started Kindless@1", "build Kindless Row0@1", "process@2", "started Kindless@3",
                                       "build Kindless Row1@3", "stopped@3", "process@4", "stopped@5"}));
    EXPECT_TRUE(wall->Completed());
    EXPECT_EQ(wall->processedFrom, &b.unit->transform());
    EXPECT_EQ(capture.CountContaining("no waits known"), 1) << "reported once per kind";
}

// A floor slab has no waits of its own: the step lays its one segment on the next frame and ends on
// the one after, and the builder knows the kind (no unknown-kind report).
TEST_F(UnitBuildingStepsTest, AFloorSlabIsLaidInOneStepOfTwoFrames) {
    Builder b = MakeBuilder("builder");
    auto* floor = Section<game::FloorSection>("Templates/Construction/FloorSection", {0, 0, 3});
    ASSERT_NE(floor, nullptr);
    engine::LogCapture capture;
    Record(b);
    Enter(b, *floor);
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"started FloorSection@0", "build FloorSection FloorSection@0", "process@1",
                                             "stopped@2"}));
    EXPECT_TRUE(floor->Completed());
    EXPECT_EQ(capture.CountContaining("no waits known"), 0);
}

// Leaving the reach in the first wait cuts the step before its segment is built.
TEST_F(UnitBuildingStepsTest, ASectionLeavingTheReachInTheFirstWaitIsNotBuilt) {
    Builder b = MakeBuilder("builder");
    auto* wall = Wall();
    auto* other = Wall({3, 0, 3});
    ASSERT_TRUE(wall && other);
    wall->gameObject().SetName("Wall");
    other->gameObject().SetName("Other");
    Enter(b, *wall);
    Enter(b, *other);
    Record(b);
    Frames(2);
    Exit(b, *wall);
    EXPECT_FALSE(wall->Engaged());
    EXPECT_EQ(b.building->CurrentSection(), other) << "it goes on with what is still in reach";
    Frames(FramesOf(kDelay));
    EXPECT_EQ(wall->StagedCount(), 0);
    EXPECT_EQ(other->StagedCount(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"stopped@2", "started Other@2", "build Other Row0@2",
                                             "process@" + std::to_string(2 + FramesOf(kDelay))}));
}

// The building camera turns toward the section the player builds, only a wall or a window section.
TEST_F(UnitBuildingStepsTest, TheSectionBeingBuiltIsTheCameraTargetWhenItIsAWallOrAWindow) {
    Builder b = MakeBuilder("player");
    EXPECT_EQ(b.building->WallOrWindowSection(), nullptr);
    auto* wall = Wall();
    ASSERT_TRUE(wall);
    Enter(b, *wall);
    Frames(3);
    ASSERT_EQ(b.building->CurrentSection(), static_cast<game::ISection*>(wall));
    EXPECT_EQ(b.building->WallOrWindowSection(), &wall->transform());
    Exit(b, *wall);
    Frames(30);
    EXPECT_EQ(b.building->WallOrWindowSection(), nullptr);
}

}  // namespace
}  // namespace unittest
