/*
 * Sets up a started container and a switched-off area with a ground and empty parents for points,
 * spawn places, exits and residents. A test fills those parents with Point, Line, Spawn and Exit,
 * adds Dispatcher if it needs the timetable or the lifetime, and then calls Open. After that it
 * moves time on with Frames or Run and looks at the outcome through the component pointers and
 * Living.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/pools/PoolsInstaller.h"
#include "game/modules/ConstructionInstallers.h"
#include "game/modules/LevelResetCommands.h"
#include "game/modules/SettingsInstaller.h"
#include "game/residents/activity/AActivityPoint.h"
#include "game/residents/activity/ActivityTimetable.h"
#include "game/residents/activity/ActivityWaitingLine.h"
#include "game/residents/activity/ResidentsLifetime.h"
#include "game/residents/activity/SpawnPoints.h"
#include "game/residents/resident/ResidentBindings.h"
#include "game/residents/resident/ResidentLinks.h"
#include "game/residents/resident/ResidentParts.h"
#include "game/residents/resident/ResidentStateMachine.h"

#include <gtest/gtest.h>

namespace residentstest {

using namespace game;
using engine::GameObject;
using engine::Vector3;

// A walkable ground with a dispatcher object (timetable, spawn and exit places, lifetime, spawner);
// everything is built switched off and woken together by Open, the way a level area wakes.
class ResidentsTest : public ::testing::Test {
protected:
    // The order matters: the installers and BindMore add their bindings before the container
    // starts, and the pools are filled only after it has started. The area is switched off before
    // it gets its first component, so nothing placed under it becomes active before Open.
    void SetUp() override {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::di::InstallSignalBus(container);
        SettingsInstaller().Install(container);
        PoolsInstaller().Install(container);
        AnimationsInstaller().Install(container);
        BindResidentFactory(container);
        BindMore();
        container.Start();
        RefillPoolsCommand(container).Execute();

        area = GameObject::Create("Area");
        area->SetActive(false);
        area->AddComponent<engine::NavMeshSurface>();
        auto* ground = GameObject::Create("Ground", &area->transform());
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height at which
        // tests place their points; it reaches 20 units from the origin along x and z.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        ground->AddComponent<engine::NavMeshModifier>();
        points = GameObject::Create("Points", &area->transform());
        spawns = GameObject::Create("Spawns", &area->transform());
        exits = GameObject::Create("Exits", &area->transform());
        residentsParent = GameObject::Create("Residents", &area->transform());
    }

    // Bindings a test adds before the container starts.
    virtual void BindMore() {}

    // Returns the concrete type, so a test can still set that type's own fields, such as
    // queueWhileBusy, before Open.
    template <class T = TestActivityPoint>
    T* Point(const char* name, Vector3 at, float delay) {
        auto* go = GameObject::Create(name, &points->transform());
        go->transform().SetPosition(at);
        auto* p = go->AddComponent<T>();
        p->ResidentRequestDelay = delay;
        return p;
    }
    // The line is tied to its point by parentActivity, not by the hierarchy: both are children of
    // the points object. The capacity does not count the head, so the default of 2 lets three
    // residents queue. A test that cares about the line's direction rotates the returned object.
    ActivityWaitingLine* Line(AActivityPoint* parent, Vector3 origin, int capacity = 2, float offset = 1) {
        auto* go = GameObject::Create("Line", &points->transform());
        go->transform().SetPosition(origin);
        auto* line = go->AddComponent<ActivityWaitingLine>();
        line->parentActivity = parent;
        line->capacity = capacity;
        line->offset = offset;
        return line;
    }
    // The place's list of points is left empty, which means it serves them all; a test narrows it
    // by filling activityPoints.
    SpawnPoint* Spawn(Vector3 at) {
        auto* go = GameObject::Create("Spawn", &spawns->transform());
        go->transform().SetPosition(at);
        return go->AddComponent<SpawnPoint>();
    }
    ExitPoint* Exit(Vector3 at) {
        auto* go = GameObject::Create("Exit", &exits->transform());
        go->transform().SetPosition(at);
        return go->AddComponent<ExitPoint>();
    }
    // The dispatcher's components, as the level templates stack them on one object.
    void Dispatcher(bool spawner = true) {
        auto* go = GameObject::Create("Dispatcher", &area->transform());
        timetable = go->AddComponent<ActivityTimetable>();
        timetable->parent = points;
        auto* s = go->AddComponent<SpawnPointsAggregator>();
        s->parent = spawns;
        // Places start out resting, so the first resident can appear only after this half second
        // has passed.
        s->pointCooldown = 0.5f;
        go->AddComponent<ExitPointsAggregator>()->parent = exits;
        // Made through the container instead of AddComponent, so it relies on the bindings set up
        // in SetUp.
        lifetime = container.InstantiateComponent<ResidentsLifetime>(*go);
        lifetime->residentTemplate = engine::TemplateRef{"Templates/Residents/Resident"};
        lifetime->residentsParent = residentsParent;
        // Without the spawner nothing takes entries from the timetable by itself, so a test can
        // call NextActivity or create residents by hand and see just its own effects.
        if (spawner) go->AddComponent<ResidentsSpawner2>();
    }
    // The one frame after switching on lets the woken components go through a first step before
    // the test looks at them.
    void Open() {
        area->SetActive(true);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // The quotient is cut to whole frames, so the time run may fall a frame short of what was
    // asked; compare times with a margin.
    void Run(float seconds) { Frames(static_cast<int>(seconds / 0.02f)); }
    // A bare resident identity, enough for the points' bookkeeping.
    ResidentLinks* Bare(const char* name = "Resident") {
        // Created without a parent, so it is active even before Open, stays out of Living and is
        // not destroyed with the area.
        return GameObject::Create(name)->AddComponent<ResidentLinks>();
    }
    std::vector<ResidentLinks*> Living() const { return residentsParent->GetComponentsInChildren<ResidentLinks>(true); }

    engine::World world;
    // Holds the world's address, so it must be declared after the world; it is then also destroyed
    // before it.
    engine::di::Container container{&world};
    GameObject* area = nullptr;
    GameObject* points = nullptr;
    GameObject* spawns = nullptr;
    GameObject* exits = nullptr;
    GameObject* residentsParent = nullptr;
    // This and lifetime stay null until Dispatcher is called.
    ActivityTimetable* timetable = nullptr;
    ResidentsLifetime* lifetime = nullptr;
};

}  // namespace residentstest
