#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/abilities/tools/UnitPusher.h"
#include "game/animations/ScaleAnimation.h"

#include <vector>

namespace game {

// A roll of turf the player pushes along a straight line to its finish point; it shrinks as it unrolls.
class GardenRollMover : public engine::Component {
public:
    static constexpr float kDefaultSpeed = 2;
    static constexpr float kStartScale = 1.4f;
    static constexpr float kSmallestScale = 0.4f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("pusherCollisionTrigger", &GardenRollMover::pusherCollisionTrigger)
            .Field("finishPoint", &GardenRollMover::finishPoint)
            .Field("rollObject", &GardenRollMover::rollObject);
    }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override { connections_.Clear(); }
    void Update() override;

    // The speed of the unit pushing it, or the default without one.
    float RollSpeed() const;
    bool Rolling() const { return roll_; }

    engine::Ref<UnitPusherCollisionTrigger> pusherCollisionTrigger;
    engine::Ref<engine::GameObject> finishPoint;
    engine::Ref<engine::GameObject> rollObject;

private:
    float DistanceToFinish() const;

    bool roll_ = false;
    float startDistance_ = 0;
    engine::Vector3 startScale_{1, 1, 1};
    engine::Ref<UnitPusher> unitPusher_;
    engine::Connections connections_;
};

class GardenFinishTrigger;

// The roll itself, which lights the markers it rolls over and stops at the last.
class GardenRoll : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("OnFinish", &GardenRoll::OnFinish);
    }
    void OnEnable() override;
    void OnDestroy() override { punch_.Kill(); }
    void OnTriggerEnter(engine::Collider& other) override;

    engine::EditorEvent OnFinish;

private:
    engine::Tween punch_;
};

// A marker along the turf line, shown once the roll has passed it; the last one ends the roll.
class GardenFinishTrigger : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("mesh", &GardenFinishTrigger::mesh)
            .Field("lastPart", &GardenFinishTrigger::lastPart)
            .Method("Activate", &GardenFinishTrigger::Activate);
    }
    void OnEnable() override { ShowMesh(false); }
    void ShowMesh(bool shown);
    void Activate() { ShowMesh(true); }

    std::vector<engine::Ref<engine::MeshRenderer>> mesh;
    bool lastPart = false;
};

// The strip of grass behind the roll: it stretches after the roll from where they first met.
class GardenStretchGrass : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("meshRenderer", &GardenStretchGrass::meshRenderer);
    }
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void FixedUpdate() override;
    bool Stretching() const { return canStretch_; }

    engine::Ref<engine::MeshRenderer> meshRenderer;

private:
    float HorizontalDistance() const;

    float startDistanceToRoll_ = 0;
    engine::Vector3 startScale_{1, 1, 1};
    bool canStretch_ = false;
    engine::Ref<engine::GameObject> roll_;
    engine::Vector3 startPosition_{0, 0, 0};
};

// Something standing on the turf: hidden until the roll has passed over it, then it pops up.
class GardenTopObject : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("scaleAnimation", &GardenTopObject::scaleAnimation).Field("collider", &GardenTopObject::collider);
    }
    void OnEnable() override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Ref<ScaleAnimation> scaleAnimation;
    engine::Ref<engine::Collider> collider;

private:
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderer_;
};

}  // namespace game
