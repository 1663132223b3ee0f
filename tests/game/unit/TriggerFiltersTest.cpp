/*
 * Checks which visitors each trigger filter reports, and that it hands on the visitor's own unit
 * component. For each table row a filter is built from a template, a listener subscribes to it,
 * and a visitor is passed through its enter and exit handlers. The handlers are called directly,
 * so no physics step is involved and objects left in the world by earlier rows cause no contacts.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/player/Player.h"
#include "game/unit/triggers/PlayerColliderTrigger.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"
#include "game/unit/triggers/UnitCollisionTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using namespace engine;

// Counts what a filter of any of the kinds below reports, by the component it hands on.
struct Listener {
    std::vector<Component*> entered, exited;
    // The subscribed lambdas capture this, so a Listener must stay where it is once Attach has
    // run.
    Connections connections;

    template <class F>
    bool Attach(Component* c) {
        // The cast both tests for the kind and gives access to its typed events. A component of
        // another kind yields false and subscribes nothing.
        auto* filter = dynamic_cast<F*>(c);
        if (!filter) return false;
        connections += filter->OnEnter.Subscribe([this](auto& t) { entered.push_back(&t); });
        connections += filter->OnExit.Subscribe([this](auto& t) { exited.push_back(&t); });
        return true;
    }
    // Tries the kinds in turn and stops at the first match, so one filter is never subscribed
    // twice. A new filter kind has to be added here, or the test stops at its Attach check.
    bool Attach(Component* c) {
        return Attach<PlayerCollisionTrigger>(c) || Attach<PlayerColliderTrigger>(c) || Attach<UnitCollisionTrigger>(c);
    }
};

// Builds the filter from a template by its registered name, the way level content carries it.
Component* FilterFromTemplate(const std::string& type) {
    Json doc = {{"name", "zone"},
                {"components", Json::array({{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}},
                                            {{"type", type}}})}};
    GameObject* zone = InstantiateJson(doc, "test/" + type);
    if (!zone) return nullptr;
    // The component is fetched through the type registry because the type is known here only by
    // name. Null means that the template could not be built or the name is not registered.
    const TypeInfoBase* info = TypeRegistry::Find(type);
    return info ? info->getFrom(*zone) : nullptr;
}

// Trigger filters hear trigger contacts and solid ones solid contacts; each row is one visitor.
void EnterAndLeave(Component* filter, GameObject& visitor) {
    auto* collider = visitor.GetComponent<Collider>();
    // The kind of contact is chosen by whether the filter handles collision exits. A solid filter
    // gets a Collision filled with the visitor's collider and object, while the others get the
    // bare collider.
    if (dynamic_cast<ICollisionExitHandler*>(filter)) {
        Collision contact;
        contact.collider = collider;
        contact.gameObject = &visitor;
        filter->OnCollisionEnter(contact);
        dynamic_cast<ICollisionExitHandler*>(filter)->OnCollisionExit(contact);
    } else {
        filter->OnTriggerEnter(*collider);
        filter->OnTriggerExit(*collider);
    }
}

// The trace message prints these as numbers, from 0 for Player to 3 for Crate, so reordering them
// changes how a failure reads.
enum class Visitor { Player, Bot, PlainUnitChild, Crate };

GameObject* MakeVisitor(Visitor kind) {
    auto* go = GameObject::Create("visitor");
    go->AddComponent<BoxCollider>();
    switch (kind) {
        case Visitor::Player: go->AddComponent<Player>(); break;
        case Visitor::Bot: go->AddComponent<Bot>(); break;
        // The unit sits on the parent; the collider's own object has none.
        case Visitor::PlainUnitChild: {
            // The parent carries a real Player, so a filter that searched upwards from the
            // collider would report it. The table expects no report, which limits the search to
            // the collider's own object.
            auto* root = GameObject::Create("root");
            root->AddComponent<Player>();
            go->transform().SetParent(&root->transform());
            break;
        }
        case Visitor::Crate: break;
    }
    return go;
}

TEST(TriggerFiltersTest, EachFilterReportsExactlyTheUnitsOfItsType) {
    struct Case {
        const char* filter;
        Visitor visitor;
        bool reported;
    };
    const Case cases[] = {
        {"PlayerCollisionTrigger", Visitor::Player, true},
        {"PlayerCollisionTrigger", Visitor::Bot, false},
        {"PlayerCollisionTrigger", Visitor::PlainUnitChild, false},
        {"PlayerCollisionTrigger", Visitor::Crate, false},
        {"PlayerColliderTrigger", Visitor::Player, true},
        {"PlayerColliderTrigger", Visitor::Bot, false},
        {"PlayerColliderTrigger", Visitor::PlainUnitChild, false},
        {"UnitCollisionTrigger", Visitor::Player, true},
        {"UnitCollisionTrigger", Visitor::Bot, true},
        {"UnitCollisionTrigger", Visitor::PlainUnitChild, false},
        {"UnitCollisionTrigger", Visitor::Crate, false},
    };
    World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " visitor " + std::to_string(static_cast<int>(c.visitor)));
        Component* filter = FilterFromTemplate(c.filter);
        ASSERT_NE(filter, nullptr) << "not registered for templates";
        Listener listener;
        ASSERT_TRUE(listener.Attach(filter));
        GameObject* visitor = MakeVisitor(c.visitor);
        EnterAndLeave(filter, *visitor);
        std::vector<Component*> expected;
        // One entry is expected for a reported visitor and none otherwise, and the same list
        // serves for enter and exit. Comparing pointers also catches a filter that reports twice
        // or hands on another component.
        if (c.reported) expected.push_back(visitor->GetComponent<Unit>());
        EXPECT_EQ(listener.entered, expected);
        EXPECT_EQ(listener.exited, expected);
    }
}

}  // namespace
}  // namespace game
