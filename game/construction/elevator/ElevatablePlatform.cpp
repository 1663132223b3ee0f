#include "game/construction/elevator/ElevatablePlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<ElevatablePlatform> STOREYLINE_UNIQUE_NAME(registration)("ElevatablePlatform");

void ElevatablePlatform::Awake() {
    parent_ = transform().parent();
    if (parent_) parentObject_ = &parent_->gameObject();
    gameObject().SetActive(false);
}

void ElevatablePlatform::Show() { gameObject().SetActive(true); }

void ElevatablePlatform::Hide() {
    gameObject().SetActive(false);
    // Back under its rider while hidden, so it goes with the rider's level and is never left behind.
    if (parentObject_ && transform().parent() != parent_) transform().SetParent(parent_, true);
}

void ElevatablePlatform::ElevatingStarted(engine::Transform& elevationPoint) {
    if (parentObject_ && transform().parent() != parent_) transform().SetParent(parent_, true);
    transform().SetPositionAndRotation(elevationPoint.position(), elevationPoint.rotation());
    initialRotation = transform().rotation();
}

void ElevatablePlatform::Update() { transform().SetRotation(initialRotation); }

void ElevatablePlatform::ElevationFinished() {
    // It stays where the ride ended while the rider walks off.
    transform().SetParent(nullptr, true);
}

}  // namespace game
