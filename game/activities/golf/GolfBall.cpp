/*
 * Keeps a ball's body and its vacuuming flag in step with the suction on it: the body is held
 * still while it is sucked in and released if that is interrupted, and arrival announces the drop
 * and gives the ball up.
 */
#include "game/activities/golf/GolfBall.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

static const engine::ComponentRegistration<GolfBall> STOREYLINE_UNIQUE_NAME(registration)("GolfBall");

void GolfBall::Awake() {
    ActivityPoolable::Awake();
    if (container_) signalBus_ = container_->TryResolve<engine::di::SignalBus>();
}

engine::Transform& GolfBall::Transform() const { return const_cast<GolfBall*>(this)->transform(); }

void GolfBall::CleaningStarted() {
    vacuuming = true;
    if (auto* body = Body()) {
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    onCleaningStarted.Invoke(*this);
}

void GolfBall::CleaningInterrupted() {
    vacuuming = false;
    if (auto* body = Body()) {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
    }
}

void GolfBall::CleaningEnded() {
    vacuuming = false;
    // Fired before Utilize because the signal carries a pointer to this ball, which listeners
    // should see before it is given up.
    if (signalBus_ && signalBus_->IsDeclared<DropSourceInvoked>()) signalBus_->Fire(DropSourceInvoked{this});
    Utilize();
}

}  // namespace game
