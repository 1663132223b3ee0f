/*
 * Throws a copy of dropItem in a jump from one transform to a randomly spread point near another,
 * then destroys it. StartAnimation makes the copy, remembers it in copies_ and starts the jump,
 * whose completion destroys the copy. OnDestroy does the same for copies still on their way.
 */
#include "game/animations/DroppingAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace game {

static const engine::ComponentRegistration<DroppingAnimation> STOREYLINE_UNIQUE_NAME(registration)("DroppingAnimation");

using engine::Vector3;

void DroppingAnimation::OnDestroy() {
    for (auto& copy : copies_)
        if (copy) {
            // The jump is killed first, so that it does not go on moving a destroyed object.
            engine::Tweens::Kill(copy->transform());
            engine::Destroy(copy.Get());
        }
    copies_.clear();
}

int DroppingAnimation::inFlight() const {
    // Landed copies leave empty refs in the list, so its size alone would count too many.
    return static_cast<int>(std::count_if(copies_.begin(), copies_.end(), [](const auto& c) { return bool(c); }));
}

void DroppingAnimation::StartAnimation(engine::Transform& initial, engine::Transform& target) {
    const Vector3 start = initial.position() + initialOffset;
    Vector3 spread;
    for (int i = 0; i < 3; ++i) {
        // Adding targetOffset later cancels its negative here. With offset 1 and random 0.5 the
        // spread is -1 to 0.5, so the landing is 0 to 1.5 from the target. Min and max keep the
        // range ordered when a value is negative.
        const float lo = std::min(-targetOffset[i], targetRandomOffset[i]);
        const float hi = std::max(-targetOffset[i], targetRandomOffset[i]);
        spread[i] = engine::Random::Range(lo, hi);
    }
    engine::InstantiateOptions options;
    options.setPose = true;
    options.position = start;
    engine::GameObject* copy = engine::Instantiate(dropItem, options);
    if (!copy) return;  // the engine has named the missing template
    copy->transform().SetLocalScale(dropItemScale);
    copy->transform().SetLocalEulerAngles({0, engine::Random::Range(-180.0f, 180.0f), 0});
    // The completion handler does not touch the list, so landed copies are cleared out here,
    // before the next is added.
    std::erase_if(copies_, [](const auto& c) { return !c; });
    copies_.emplace_back(copy);
    engine::Ref<engine::GameObject> ref(copy);
    engine::Tweens::Jump(copy->transform(), target.position() + targetOffset + spread, jumpPower, jumpNumber,
                         jumpDuration)
        .SetEase(jumpEase)
        .OnComplete([ref] {
            if (ref) engine::Destroy(ref.Get());
        });
}

}  // namespace game
