/*
 * Adds up frame time and destroys the whole object, not just this component, once the sum reaches
 * lifetime.
 */
#include "game/activities/common/TimedDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

static const engine::ComponentRegistration<TimedDestroy> STOREYLINE_UNIQUE_NAME(registration)("TimedDestroy");

void TimedDestroy::Update() {
    age_ += engine::Time::deltaTime();
    if (age_ >= lifetime) engine::Destroy(&gameObject());
}

}  // namespace game
