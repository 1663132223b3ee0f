/*
 * Registers the icon component and, on Awake, looks for an Image among its children unless one is
 * already assigned.
 */
#include "game/economy/pickups/CollectableIcon.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<CollectableIcon> STOREYLINE_UNIQUE_NAME(registration)("CollectableIcon");

void CollectableIcon::Awake() {
    if (!Image) Image = engine::Ref(gameObject().GetComponentInChildren<engine::Image>(true));
}

}  // namespace game
