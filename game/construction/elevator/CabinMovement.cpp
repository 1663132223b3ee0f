#include "game/construction/elevator/CabinMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/construction/elevator/ElevatorSettings.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<CabinMovement> registration("CabinMovement");

void CabinMovement::Move(engine::Vector3 target, LevelPosition levelPosition, float levelHeight,
                         std::function<void()> onComplete) {
    engine::Vector3 to = transform().position();
    to.y = target.y + (levelPosition == LevelPosition::Top ? levelHeight : 0.0f);
    routine_.Stop();
    routine_ = StartCoroutine(Slide(to, std::move(onComplete)));
}

engine::Routine CabinMovement::Slide(engine::Vector3 target, std::function<void()> onComplete) {
    const engine::Vector3 from = transform().position();
    float elapsed = 0;
    while (elapsed < Duration) {
        transform().SetPosition(from + (target - from) * std::clamp(elapsed / Duration, 0.0f, 1.0f));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    transform().SetPosition(target);
    if (onComplete) onComplete();
}

}  // namespace game
