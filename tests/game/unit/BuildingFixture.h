/*
 * Puts together builder units and wall or window sections for building tests, and leaves it to the
 * test when a section comes within reach. MakeBuilder creates a unit with a child object that
 * carries both the reach trigger and the building component. Wall and Window instantiate shipped
 * templates, and Enter and Exit pass a section's box collider straight to the trigger's callbacks,
 * so no physics overlap is needed.
 */
#pragma once

#include "UnitFixture.h"

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/construction/sections/SectionCollisionTrigger.h"
#include "game/construction/sections/WallSection.h"
#include "game/construction/sections/WindowSection.h"
#include "game/abilities/building/UnitBuilding.h"
#include "game/unit/movement/Unit.h"

#include <string>

namespace unittest {

// Builders put together in code beside shipped section templates; the reach is fed by hand, so each
// test says exactly when a section comes within reach.
class BuildingFixture : public UnitFixture {
protected:
    // The three timings differ from one another, so a value written to the wrong field shows up in
    // a comparison.
    static constexpr float kDelay = 0.1f;
    static constexpr float kCooldown = 0.2f;
    static constexpr float kCooldownInMotion = 0.4f;

    struct Builder {
        engine::GameObject* unit = nullptr;
        game::UnitMovement* movement = nullptr;
        game::SectionCollisionTrigger* reach = nullptr;
        game::UnitBuilding* building = nullptr;
    };

    Builder MakeBuilder(const std::string& name) {
        Builder b;
        b.unit = engine::GameObject::Create(name);
        b.unit->AddComponent<engine::CharacterController>();
        b.movement = b.unit->AddComponent<game::UnitMovement>();
        b.movement->Speed = b.movement->InitialSpeed = 2;
        b.unit->AddComponent<game::Unit>();
        auto* reach = engine::GameObject::Create("reach", &b.unit->transform());
        b.reach = reach->AddComponent<game::SectionCollisionTrigger>();
        b.building = reach->AddComponent<game::UnitBuilding>();
        // Current and initial values are set alike, so a builder whose timings are put back to the
        // initial ones is again at 0.1, 0.2 and 0.4.
        b.building->delayAfterAnimation = b.building->initialDelayAfterAnimation = kDelay;
        b.building->cooldown = b.building->initialCooldown = kCooldown;
        b.building->cooldownInMotion = b.building->initialCooldownInMotion = kCooldownInMotion;
        return b;
    }

    // Places the section before initializing it. The result is null if the template cannot be
    // instantiated or has no T on its root object, so a test should check it before use.
    template <class T>
    T* Section(const std::string& path, engine::Vector3 at) {
        auto* go = engine::Instantiate(path);
        if (!go) return nullptr;
        go->transform().SetPosition(at);
        auto* s = go->GetComponent<T>();
        if (s) s->Initialize();
        return s;
    }
    // The default places of wall and window are three units apart along x, so a test can use one
    // of each without giving positions.
    game::WallSection* Wall(engine::Vector3 at = {0, 0, 3}) {
        return Section<game::WallSection>("Templates/Construction/WallSection", at);
    }
    game::WindowSection* Window(engine::Vector3 at = {3, 0, 3}) {
        return Section<game::WindowSection>("Templates/Construction/WindowSection", at);
    }

    // The section's own object must carry a BoxCollider, since the pointer is dereferenced at
    // once.
    static engine::Collider& BoxOf(engine::Component& section) {
        return *section.gameObject().GetComponent<engine::BoxCollider>();
    }
    // Only delivers the callback and steps no frame; whatever the builder does over time waits
    // until the test steps the world.
    static void Enter(Builder& b, engine::Component& section) { b.reach->OnTriggerEnter(BoxOf(section)); }
    static void Exit(Builder& b, engine::Component& section) { b.reach->OnTriggerExit(BoxOf(section)); }

    // Frames stepped since the fixture was made.
    long Frame() const { return world.frameCount(); }
};

}  // namespace unittest
