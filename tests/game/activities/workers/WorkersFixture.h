/*
 * Builds a small level in code, wakes it in one go and steps it frame by frame while logging what
 * the bot does. A test places its sites and the bot under an inactive area, calls Open, then
 * advances time with RunUntil or Run. Each frame goes through Note, which appends state changes to
 * visited, while drop payments arrive over the signal bus and land in paid. State hangs its
 * objects under one that Bot creates, so Bot has to succeed first. The sites are meant to be built
 * before Open, because the area's activation is what wakes them.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/di/TypeName.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/activities/ActivityBindings.h"
#include "game/construction/flow/LevelArea.h"
#include "game/economy/drops/IDropSource.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/pools/PoolsInstaller.h"
#include "game/foundation/timers/TimerInstaller.h"
#include "game/foundation/values/UtilsInstaller.h"
#include "game/modules/ConstructionInstallers.h"
#include "game/modules/LevelResetCommands.h"
#include "game/modules/SettingsInstaller.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/residents/bots/BotStateMachine.h"
#include "game/unit/stack/UnitStackHolder.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

namespace workerstest {

using engine::GameObject;
using engine::Vector3;

// The level host hands out the one area the test built.
struct OneArea : game::ILevelAreaFactory {
    // Ignores the template it is asked for. A second call hands out the same area again under the
    // new parent, and with no area set the result is null.
    game::LevelAreaBase* Create(const engine::TemplateRef&, engine::Transform* parent) override {
        if (area) area->transform().SetParent(parent, true);
        return area;
    }
    game::LevelArea* area = nullptr;
};

// A shipped worker bot on a walkable ground among sites built in code, all woken together by Open as a
// level area wakes; the bot meets the sites through the physics, as in the game.
class WorkersFixture : public ::testing::Test {
protected:
    // Bindings go in before the container starts and the bus is resolved after it. The area comes
    // last and stays inactive, so what a test adds to it does not wake early.
    void SetUp() override {
        // Bot's template path is relative to this root.
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::di::InstallSignalBus(container);
        game::UtilsInstaller().Install(container);
        game::TimerInstaller().Install(container);
        container
            .BindInterfacesTo<game::Provider<game::LevelInstanceParent>, game::IProvider<game::LevelInstanceParent>,
                              game::IRegistry<game::LevelInstanceParent>>()
            .AsSingle();
        // Bound by instance, so this very member answers the host. Its area pointer may still be
        // null here, as Create reads it only when called.
        container.Bind<game::ILevelAreaFactory>().FromInstance(static_cast<game::ILevelAreaFactory&>(areas));
        game::SettingsInstaller().Install(container);
        game::PoolsInstaller().Install(container);
        game::AnimationsInstaller().Install(container);
        container.Start();
        game::RefillPoolsCommand(container).Execute();
        bus = &container.Resolve<engine::di::SignalBus>();
        // The guard lets the fixture work whether or not an install above already declared the
        // signal.
        if (!bus->IsDeclared<game::DropSourceInvoked>()) bus->DeclareSignal<game::DropSourceInvoked>();
        if (!bus->IsDeclared<game::LevelSaveableUpdated>()) bus->DeclareSignal<game::LevelSaveableUpdated>();
        // Keeps the type, not the source pointer, so a test can still count payments after the
        // source has been destroyed.
        connections += bus->Subscribe<game::DropSourceInvoked>(
            [this](const game::DropSourceInvoked& s) { paid.push_back(s.DropSource->Type()); });

        area = GameObject::Create("Area");
        // Switched off before the first component goes on, so the surface, the level area and
        // everything parented here later wait for Open.
        area->SetActive(false);
        area->AddComponent<engine::NavMeshSurface>();
        levelArea = area->AddComponent<game::LevelArea>();
        areas.area = levelArea;
        auto* ground = GameObject::Create("Ground", &area->transform());
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height sites stand
        // on by default. It reaches from -20 to 20 in x and z.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        ground->AddComponent<engine::NavMeshModifier>();
    }
    // The handler captures this and writes to paid, which is destroyed before the connections and
    // the container, so the link is cut here while all members are still alive.
    void TearDown() override { connections.Clear(); }

    // A null parent means the area. The position is set in world space after parenting, so a slot
    // given its pad's own position lands on the pad and not at twice the offset.
    GameObject* Empty(const std::string& name, Vector3 at = {0, 0, 0}, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, &(parent ? parent : area)->transform());
        go->transform().SetPosition(at);
        return go;
    }
    // Goes through the container, so the component is injected like those of the game; the object
    // owns it and the caller only borrows the pointer.
    template <class T>
    T* Make(const std::string& name, Vector3 at = {0, 0, 0}, GameObject* parent = nullptr) {
        return container.InstantiateComponent<T>(*Empty(name, at, parent));
    }
    static engine::BoxCollider* Trigger(GameObject& go, Vector3 size = {1.6f, 2, 1.6f}) {
        auto* box = go.AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        // The centre is lifted by half the height: with size y = 2 it sits at 1, and the box spans
        // 0 to 2, standing on the object's origin.
        box->SetCenter({0, size.y / 2, 0});
        box->SetIsTrigger(true);
        return box;
    }
    static void Kinematic(GameObject& go) {
        auto* body = go.AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }

    // A pad of slots with its zone where it stands.
    game::ProductStack* Pad(const std::string& name, Vector3 at, bool giver, game::ProductTypeEnum kind, int slots) {
        auto* go = Empty(name, at);
        Trigger(*go);
        auto* pad = container.InstantiateComponent<game::ProductStack>(*go);
        pad->giver = giver;
        pad->productType = kind;
        pad->takeTimeLimit = 0.1f;
        pad->needReturn = false;
        pad->activeZone = Empty(name + "Zone", at, go);
        for (int s = 0; s < slots; ++s) pad->stackobject.emplace_back(Empty(name + "Slot" + std::to_string(s), at, go));
        return pad;
    }
    // Built like a pad but without slots. Preparing takes 0.2 s, about ten frames, and taking 0.1
    // s, about five, which keeps test runs short.
    game::ProductionStation* Station(const std::string& name, Vector3 at, game::ProductTypeEnum makes) {
        auto* go = Empty(name, at);
        Trigger(*go);
        auto* station = container.InstantiateComponent<game::ProductionStation>(*go);
        station->productType = makes;
        station->prepareTimeLimit = 0.2f;
        station->takeTimeLimit = 0.1f;
        station->activeZone = Empty(name + "Zone", at, go);
        return station;
    }

    // The shipped worker body, asleep under the area until Open; its states go under "States".
    GameObject* Bot(Vector3 at) {
        engine::InstantiateOptions options;
        options.parent = &area->transform();
        options.injector = &container;
        options.setPose = true;
        options.position = at;
        bot = engine::Instantiate(engine::TemplateRef{"Templates/Workers/WorkerBot"}, options);
        if (!bot) return nullptr;
        machine = bot->GetComponent<game::BotStateMachine>();
        hands = bot->GetComponent<game::UnitStackHolder>();
        states = GameObject::Create("States", &bot->transform());
        return bot;
    }
    // Each state gets its own child object, named after its type. Dereferences states, so it needs
    // a successful Bot call first.
    template <class T>
    T* State() {
        return container.InstantiateComponent<T>(*GameObject::Create(engine::di::ShortTypeName(typeid(T)), &states->transform()));
    }

    // Wakes the level and makes it the host's current one.
    void Open() {
        auto* hostObject = GameObject::Create("Host");
        host = container.InstantiateComponent<game::LevelInstanceParent>(*hostObject);
        world.Step(kDt);
        host->CreateLevel({});
        area->SetActive(true);
    }
    // Frames until done() holds or the time is up, noting each state the bot enters.
    template <class Done>
    bool RunUntil(float seconds, Done done) {
        for (float t = 0; t < seconds; t += kDt) {
            world.Step(kDt);
            Note();
            if (done()) return true;
        }
        return false;
    }
    void Run(float seconds) {
        RunUntil(seconds, [] { return false; });
    }
    // Samples once per frame and adds a type only when it differs from the last one. Staying in A
    // for ten frames gives one entry, A then B then A gives three, and a state entered and left
    // within one frame is not seen.
    void Note() {
        auto* active = machine ? machine->ActiveState() : nullptr;
        if (!active) return;
        std::type_index type(typeid(*active));
        if (visited.empty() || visited.back() != type) visited.push_back(type);
    }
    // Compares the exact dynamic type, so a state derived from T does not count as T.
    template <class T>
    bool In() const {
        auto* active = machine ? machine->ActiveState() : nullptr;
        return active && typeid(*active) == typeid(T);
    }
    // Spells an expected route as types, in the same form as visited, so the two can be compared
    // directly.
    template <class... T>
    static std::vector<std::type_index> Path() {
        return {std::type_index(typeid(T))...};
    }
    int Paid(game::EDropSource type) const { return static_cast<int>(std::count(paid.begin(), paid.end(), type)); }

    static constexpr float kDt = 0.02f;
    // Declared before the container, which takes its address; members are destroyed in reverse, so
    // the container goes first.
    engine::World world;
    engine::di::Container container{&world};
    engine::di::SignalBus* bus = nullptr;
    engine::Connections connections;
    OneArea areas;
    GameObject* area = nullptr;
    game::LevelArea* levelArea = nullptr;
    game::LevelInstanceParent* host = nullptr;
    GameObject* bot = nullptr;
    GameObject* states = nullptr;
    game::BotStateMachine* machine = nullptr;
    game::UnitStackHolder* hands = nullptr;
    std::vector<std::type_index> visited;
    std::vector<game::EDropSource> paid;
};

}  // namespace workerstest
