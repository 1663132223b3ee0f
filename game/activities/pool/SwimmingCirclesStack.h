#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/activities/pool/SwimmingCircle.h"
#include "game/activities/pool/SwimmingCircleFactory.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

// A place in the ring stack; it holds the ring assigned to it.
class CirclePlace : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}

    SwimmingCircle* Circle() const { return circle_.Get(); }
    bool CircleAssigned() const { return Circle() != nullptr; }
    bool CirclePlaced() const;
    // Keeps the ring until it is taken out of the stack.
    void AssignCircle(SwimmingCircle& circle);
    void OnDestroy() override { taken_.Disconnect(); }

private:
    engine::Ref<SwimmingCircle> circle_;
    engine::Connection taken_;
};

struct SwimmingCircleJumpSettings {
    float JumpPower = 3;
    int JumpNumber = 1;
    float Duration = 1.5f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("JumpPower", &SwimmingCircleJumpSettings::JumpPower)
            .Field("JumpNumber", &SwimmingCircleJumpSettings::JumpNumber)
            .Field("Duration", &SwimmingCircleJumpSettings::Duration);
    }
};

// The pool's rings at rest. It makes one ring per place as it starts, hands them out from the front of
// its places, and takes lifted rings back into the last free place.
class SwimmingCirclesStack : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SwimmingCirclesStack::Factory)
            .Field("circlesPlaces", &SwimmingCirclesStack::circlesPlaces)
            .Field("initializationDelay", &SwimmingCirclesStack::initializationDelay)
            .Field("jumpSettings", &SwimmingCirclesStack::jumpSettings)
            .Field("swimmingCirclePrefab", &SwimmingCirclesStack::swimmingCirclePrefab);
    }

    void Start() override;
    void OnDestroy() override;

    // Some place has a ring assigned (a ring still flying home counts).
    bool SwimmingCirclesAvailable() const;
    // The ring of the first place that has one, jumping to the owner; the callback runs as it lands
    // and is hidden on the owner. None, changing nothing, without a ring.
    SwimmingCircle* TryTakeSwimmingCircle(engine::Transform& owner, std::function<void()> callback);
    void ReturnCirce(SwimmingCircle& circle);

    ISwimmingCircleFactory* Factory = nullptr;
    std::vector<engine::Ref<CirclePlace>> circlesPlaces;
    float initializationDelay = 0.5f;
    SwimmingCircleJumpSettings jumpSettings;
    engine::TemplateRef swimmingCirclePrefab;

private:
    engine::Routine Fill();
    void StackBounce();

    std::vector<engine::Ref<SwimmingCircle>> made_;
    engine::Connections liftConnections_;
};

}  // namespace game
