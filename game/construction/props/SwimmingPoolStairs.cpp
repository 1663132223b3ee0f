#include "game/construction/props/SwimmingPoolStairs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<SwimmingPoolStairs> STOREYLINE_UNIQUE_NAME(registration)("SwimmingPoolStairs");

void SwimmingPoolStairs::OnEnable() {
    engine::Transform& t = gameObject().transform();
    // A drop cut short by switching off would otherwise leave its lifted start as the resting place.
    if (drop_.IsActive()) drop_.Kill(true);
    engine::Vector3 rest = t.position();
    t.SetPosition(rest + engine::Vector3(0, DropHeight, 0));
    drop_ = engine::Tweens::Move(t, rest, DropDuration);
}

}  // namespace game
