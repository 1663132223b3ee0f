/*
 * Brings finished furniture into place, either by a slide along waypoints or by a drop from above.
 * In Awake each actor subscribes to its section's two signals: ordinary completion starts a tween,
 * auto-completion jumps to the end position. Waypoints add themselves to their actor's list, which
 * is read only when the furniture moves, so they may awake after the actor. The handlers capture
 * the actor's raw pointer, so OnDestroy has to drop them and kill the running tweens.
 */
#include "game/construction/furniture/FurnitureAnimationActor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/animations/BuildingParticles.h"
#include "game/construction/furniture/FurnitureAnimations.h"
#include "game/construction/furniture/FurnitureSection.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<FurnitureAnimationActor> STOREYLINE_UNIQUE_NAME(actorRegistration)("FurnitureAnimationActor");
static const engine::ComponentRegistration<FurnitureFallAnimationActor> STOREYLINE_UNIQUE_NAME(fallRegistration)(
    "FurnitureFallAnimationActor");
static const engine::ComponentRegistration<FurnitureWaypoint> STOREYLINE_UNIQUE_NAME(waypointRegistration)("FurnitureWaypoint");

void FurnitureAnimationActor::Awake() {
    FurnitureSection* target = Target.Get();
    if (!target) return;
    ResetPosition();
    connections_ += target->OnCompleted().Subscribe([this] { Move(); });
    connections_ += target->OnAutoCompleted.Subscribe([this] { PlaceAtEnd(); });
}

void FurnitureAnimationActor::OnDestroy() {
    connections_.Clear();
    tweens_.KillAll();
}

void FurnitureAnimationActor::ResetPosition() {
    // Local zero is the parent's origin, so an offset given to the furniture itself is lost here.
    if (auto* target = Target.Get()) target->transform().SetLocalPosition({0, 0, 0});
}

void FurnitureAnimationActor::Move() {
    auto* target = Target.Get();
    if (!target || !FurnitureAnimations_) return;
    std::vector<engine::Transform*> path;
    // Collected at the moment of the move; references that no longer resolve are left out of the
    // path.
    for (auto& w : Waypoints)
        if (auto* waypoint = w.Get()) path.push_back(&waypoint->transform());
    tweens_.Add(FurnitureAnimations_->Movement(target->transform(), path));
}

void FurnitureAnimationActor::PlaceAtEnd() {
    auto* target = Target.Get();
    if (!target) return;
    // Searches from the back, so if the last waypoint is gone the one before it is used; with none
    // left the furniture stays put.
    for (auto it = Waypoints.rbegin(); it != Waypoints.rend(); ++it)
        if (auto* waypoint = it->Get()) {
            target->transform().SetPosition(waypoint->transform().position());
            return;
        }
}

void FurnitureFallAnimationActor::Awake() {
    if (!Target) Target = gameObject().GetComponent<FurnitureSection>();
    FurnitureSection* target = Target.Get();
    if (!target) return;
    // Kept in a field so that Lower takes off exactly what is added here. With a FallHeight of
    // 0.65, furniture at y = 2 waits at 2.65 and returns to 2. Without animations the height is
    // zero and nothing is raised.
    height_ = {0, FurnitureAnimations_ ? FurnitureAnimations_->FallHeight() : 0.0f, 0};
    target->transform().SetPosition(target->transform().position() + height_);
    connections_ += target->OnCompleted().Subscribe([this] { Fall(); });
    connections_ += target->OnAutoCompleted.Subscribe([this] { Lower(); });
}

void FurnitureFallAnimationActor::OnDestroy() {
    connections_.Clear();
    tweens_.KillAll();
}

void FurnitureFallAnimationActor::Fall() {
    auto* target = Target.Get();
    if (!target) return;
    // Counts on the raise made in Awake, because the tween ends FallHeight below the current
    // position.
    if (FurnitureAnimations_) tweens_.Add(FurnitureAnimations_->Fall(target->transform()));
    if (BuildingParticles_) BuildingParticles_->ColumnCompleting(target->transform());
}

void FurnitureFallAnimationActor::Lower() {
    if (auto* target = Target.Get()) target->transform().SetPosition(target->transform().position() - height_);
}

void FurnitureWaypoint::Awake() {
    if (!furnitureAnimation) furnitureAnimation = gameObject().GetComponentInParent<FurnitureAnimationActor>(true);
    auto* actor = furnitureAnimation.Get();
    if (!actor) return;
    engine::Ref<FurnitureWaypoint> self(this);
    // A waypoint already listed in the reflected field keeps its place; the others are appended in
    // the order they awake.
    if (std::find(actor->Waypoints.begin(), actor->Waypoints.end(), self) == actor->Waypoints.end())
        actor->Waypoints.push_back(self);
}

void FurnitureWaypoint::OnDestroy() {
    if (auto* actor = furnitureAnimation.Get())
        std::erase_if(actor->Waypoints, [this](const engine::Ref<FurnitureWaypoint>& w) { return w.Get() == this; });
}

}  // namespace game
