/*
 * Holds a unit's pushing flag and a stateless lifter that only passes on an event, each paired
 * with a collision trigger type. Callers switch the pose with StartPushing and StopPushing, and
 * others follow it by event or by asking Pushing(). The movement component is looked up in Awake,
 * so GetUnitMovement() has nothing to give before that.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/unit/triggers/CollisionTrigger.h"

namespace game {

class UnitMovement;

// The unit's pushing pose, switched by the garden rollers it leans on.
class UnitPusher : public engine::Component {
public:
    engine::Event<> OnStartPushing;
    engine::Event<> OnStopPushing;
    engine::EditorEvent OnStarPushingEvent;
    engine::EditorEvent OnStopPushingEvent;

    bool Pushing() const { return pushing_; }
    UnitMovement* GetUnitMovement() const { return unitMovement_.Get(); }

    void StartPushing();
    void StopPushing();

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("OnStarPushingEvent", &UnitPusher::OnStarPushingEvent)
            .Field("OnStopPushingEvent", &UnitPusher::OnStopPushingEvent);
        r.Method("StartPushing", &UnitPusher::StartPushing);
        r.Method("StopPushing", &UnitPusher::StopPushing);
    }

private:
    engine::Ref<UnitMovement> unitMovement_;
    bool pushing_ = false;
};

// Adds nothing to the template; it gives this instantiation a type of its own to register as a
// component.
class UnitPusherCollisionTrigger : public CollisionTrigger<UnitPusher> {};

// Raises its event when the swimming ring it carries is lifted.
class SwimmingCirclesLifter : public engine::Component {
public:
    engine::Event<> OnLifted;
    void Lift() { OnLifted.Invoke(); }
};

class CirclesLifterCollisionTrigger : public CollisionTrigger<SwimmingCirclesLifter> {};

}  // namespace game
