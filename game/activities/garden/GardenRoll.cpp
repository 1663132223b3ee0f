/*
 * Moves a pushed roll toward its finish point and updates the ground around it. The pusher trigger
 * switches rolling on and off, and Update moves the mover and shrinks the roll by the share of
 * distance covered. Trigger contacts with the roll drive the rest: markers light up on contact,
 * the grass strip stretches from its first contact, and objects on top appear once the roll leaves
 * them. The last marker deactivates the roll and invokes OnFinish.
 */
#include "game/activities/garden/GardenRoll.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/unit/movement/UnitMovement.h"

#include <glm/geometric.hpp>

namespace game {

static const engine::ComponentRegistration<GardenRollMover> STOREYLINE_UNIQUE_NAME(moverRegistration)("GardenRollMover");
static const engine::ComponentRegistration<GardenRoll> STOREYLINE_UNIQUE_NAME(rollRegistration)("GardenRoll");
static const engine::ComponentRegistration<GardenFinishTrigger> STOREYLINE_UNIQUE_NAME(finishRegistration)("GardenFinishTrigger");
static const engine::ComponentRegistration<GardenStretchGrass> STOREYLINE_UNIQUE_NAME(grassRegistration)("GardenStretchGrass");
static const engine::ComponentRegistration<GardenTopObject> STOREYLINE_UNIQUE_NAME(topRegistration)("GardenTopObject");

float GardenRollMover::DistanceToFinish() const {
    auto* finish = finishPoint.Get();
    return finish ? glm::distance(transform().position(), finish->transform().position()) : 0;
}

void GardenRollMover::OnEnable() {
    if (auto* r = rollObject.Get()) startScale_ = r->transform().localScale();
    // Baseline for the shrinking in Update; it is measured anew at each enabling, and is 0 without
    // a finish point.
    startDistance_ = DistanceToFinish();
}

void GardenRollMover::Start() {
    auto* trigger = pusherCollisionTrigger.Get();
    if (!trigger) return;
    connections_ += trigger->OnEnter.Subscribe([this](UnitPusher& pusher) {
        unitPusher_ = engine::Ref<UnitPusher>(&pusher);
        roll_ = true;
        pusher.StartPushing();
    });
    connections_ += trigger->OnExit.Subscribe([this](UnitPusher& pusher) {
        roll_ = false;
        pusher.StopPushing();
    });
}

void GardenRollMover::OnDisable() {
    // Disabling can happen in the middle of a push, and the exit subscription is cleared below, so
    // the pusher is released here.
    if (auto* pusher = unitPusher_.Get()) pusher->StopPushing();
    roll_ = false;
    connections_.Clear();
}

float GardenRollMover::RollSpeed() const {
    auto* pusher = unitPusher_.Get();
    auto* movement = pusher ? pusher->GetUnitMovement() : nullptr;
    return movement ? movement->Speed : kDefaultSpeed;
}

void GardenRollMover::Update() {
    auto* finish = finishPoint.Get();
    if (roll_ && finish) {
        engine::Vector3 target = finish->transform().position();
        // Aiming at its own height keeps the mover from climbing or sinking when the finish point
        // lies at another height.
        target.y = transform().position().y;
        transform().SetPosition(
            engine::math::MoveTowards(transform().position(), target, RollSpeed() * engine::Time::deltaTime()));
    }
    auto* r = rollObject.Get();
    // A zero start distance would be the divisor below.
    if (!r || startDistance_ <= 0) return;
    // With a start distance of 10 and 5 left, k is 1.4 - 0.5 = 0.9; with nothing left it is 0.4.
    const float k = kStartScale - (startDistance_ - DistanceToFinish()) / startDistance_;
    engine::Vector3 scale = startScale_ * k;
    scale.z = 1;
    if (scale.x < kSmallestScale) scale = {kSmallestScale, kSmallestScale, 1};
    r->transform().SetLocalScale(scale);
}

void GardenRoll::OnEnable() {
    punch_.Kill();
    punch_ = engine::Tweens::PunchScale(transform(), engine::Vector3(0.75f), 0.45f, 10, 1);
}

void GardenRoll::OnTriggerEnter(engine::Collider& other) {
    auto* marker = other.gameObject().GetComponent<GardenFinishTrigger>();
    if (!marker) return;
    marker->ShowMesh(true);
    if (!marker->lastPart) return;
    // The roll is switched off before OnFinish, so listeners run with it already inactive.
    gameObject().SetActive(false);
    OnFinish.Invoke();
}

void GardenFinishTrigger::ShowMesh(bool shown) {
    for (auto& ref : mesh)
        if (auto* m = ref.Get()) m->SetEnabled(shown);
}

float GardenStretchGrass::HorizontalDistance() const {
    auto* roll = roll_.Get();
    if (!roll) return 0;
    engine::Vector3 d = roll->transform().position() - startPosition_;
    d.y = 0;
    return glm::length(d);
}

void GardenStretchGrass::OnEnable() {
    if (auto* m = meshRenderer.Get()) m->SetEnabled(false);
    startPosition_ = transform().position();
    canStretch_ = false;
}

void GardenStretchGrass::OnTriggerEnter(engine::Collider& other) {
    // Only the first roll contact counts until the next enabling, so the start distance and scale
    // are not overwritten while the strip stretches.
    if (canStretch_ || !other.gameObject().GetComponent<GardenRoll>()) return;
    roll_ = engine::Ref<engine::GameObject>(&other.gameObject());
    if (auto* m = meshRenderer.Get()) m->SetEnabled(true);
    startDistanceToRoll_ = HorizontalDistance();
    startScale_ = transform().localScale();
    canStretch_ = true;
}

void GardenStretchGrass::FixedUpdate() {
    if (!canStretch_ || !roll_) return;
    const float difference = HorizontalDistance() - startDistanceToRoll_;
    // If the first contact was at distance 1 and the roll is now at 3, difference is 2: the strip
    // grows by 2 in x and its centre shifts by 1 against right(), which holds one end still for a
    // centred mesh one unit wide.
    transform().SetPosition(startPosition_ - transform().right() * difference * 0.5f);
    transform().SetLocalScale(startScale_ + engine::Vector3(difference, 0, 0));
}

void GardenTopObject::OnEnable() {
    // Rebuilt on each enabling, so renderers are not listed twice.
    meshRenderer_.clear();
    for (auto* m : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        meshRenderer_.emplace_back(m);
        m->SetEnabled(false);
    }
}

void GardenTopObject::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().GetComponent<GardenRoll>()) return;
    for (auto& ref : meshRenderer_)
        if (auto* m = ref.Get()) m->SetEnabled(true);
    if (auto* scale = scaleAnimation.Get()) scale->ScaleFromZero(&transform());
    if (auto* c = collider.Get()) c->SetEnabled(false);
}

}  // namespace game
