/*
 * Checks the world's type queries against a plain walk over all objects, both for the matches and
 * for their order. Walk builds the expected list, and ExpectSameAsWalk compares the two queries
 * with it, with and without inactive objects. A seeded random run changes the world one operation
 * at a time and compares after each; a second test fixes the order by hand. The queries are asked
 * for classes, a base class and an interface, so a match must also come back as the right pointer.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct ITagged {
    virtual ~ITagged() = default;
    virtual int Mark() const = 0;
};
struct Plain : Component {};
// The interface sits after Component, so a wrong offset reads the wrong object.
struct Tagged : Component, ITagged {
    int mark = 0;
    int Mark() const override { return mark; }
};
struct TaggedChild : Tagged {};

// What a walk over every object finds: the answer the indexes must give.
template <class T>
std::vector<T*> Walk(const World& world, bool includeInactive) {
    std::vector<T*> out;
    for (auto* go : world.AllObjects()) {
        // Only the object's activity is tested, so a disabled component on an active object still
        // belongs in the answer.
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (auto* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class T>
void ExpectSameAsWalk(const World& world, const std::string& where) {
    for (bool inactive : {false, true}) {
        auto expected = Walk<T>(world, inactive);
        EXPECT_EQ(world.FindObjectsOfType<T>(inactive), expected) << where << " inactive=" << inactive;
        EXPECT_EQ(world.FindObjectOfType<T>(inactive), expected.empty() ? nullptr : expected.front()) << where;
    }
}

// Random adds, activations, enables and destroys, checked after every one against a whole-world walk. One type
// is first asked for halfway, so its index is built from a world that already holds objects.
TEST(ComponentIndex, QueriesMatchAWalkOverTheWorldThroughAnyLifecycle) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        World world;
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // Refs read as null once their target is destroyed, so a pick from either list can come
        // back empty. A dead object makes the round create a new one instead; a dead component
        // leaves the world as it was for that round.
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<Component>> components;
        auto anyObject = [&]() -> GameObject* {
            if (objects.empty()) return nullptr;
            return objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))].Get();
        };
        for (int op = 0; op < 400; ++op) {
            GameObject* go = anyObject();
            int kind = pick(10);
            if (kind <= 2 || !go) {
                Transform* parent = go && pick(2) ? &go->transform() : nullptr;
                objects.emplace_back(GameObject::Create("o", parent));
            } else if (kind <= 5) {
                int type = pick(3);
                Component* c = type == 0 ? static_cast<Component*>(go->AddComponent<Plain>())
                               : type == 1 ? go->AddComponent<Tagged>()
                                           : go->AddComponent<TaggedChild>();
                if (auto* t = dynamic_cast<Tagged*>(c)) t->mark = op;
                components.emplace_back(c);
            } else if (kind == 6) {
                go->SetActive(!go->activeSelf());
            } else if (kind == 7 && !components.empty()) {
                if (auto* c = components[static_cast<size_t>(pick(static_cast<int>(components.size())))].Get())
                    pick(2) ? c->SetEnabled(!c->enabled()) : Destroy(c);
            } else if (kind == 8) {
                pick(3) ? Destroy(go) : DestroyImmediate(go);
            } else {
                // Also reached by kind 7 while no component has been made yet. Stepping lets the
                // deferred Destroy calls take effect.
                world.Step(0.02f);
            }
            std::string where = "seed " + std::to_string(seed) + " op " + std::to_string(op);
            ExpectSameAsWalk<Tagged>(world, where);
            ExpectSameAsWalk<ITagged>(world, where);
            if (op >= 200) ExpectSameAsWalk<Plain>(world, where);
            // Stops at the first difference, so the log ends at the operation that caused it.
            if (::testing::Test::HasFailure()) return;
        }
        // Only Tagged and its child implement ITagged, so the cast cannot give null here. Mark()
        // goes through the interface pointer and must read the same field as the cast object.
        for (auto* t : world.FindObjectsOfType<ITagged>(true))
            EXPECT_EQ(t->Mark(), dynamic_cast<Tagged*>(t)->mark);
    }
}

TEST(ComponentIndex, OrderFollowsObjectCreationThenComponentOrder) {
    World world;
    auto* first = GameObject::Create("first");
    auto* second = GameObject::Create("second");
    auto* onSecond = second->AddComponent<Tagged>();
    // Asking before the next adds means they must join an answer already given, where appending at
    // the end would give the wrong order.
    ASSERT_EQ(world.FindObjectsOfType<Tagged>(), (std::vector<Tagged*>{onSecond}));
    // Added later, but its object is older.
    auto* onFirst = first->AddComponent<Tagged>();
    auto* onFirstAgain = first->AddComponent<TaggedChild>();
    EXPECT_EQ(world.FindObjectsOfType<Tagged>(), (std::vector<Tagged*>{onFirst, onFirstAgain, onSecond}));
    EXPECT_EQ(world.FindObjectOfType<TaggedChild>(), onFirstAgain);
}

}  // namespace
