#include "app/autoplay/TutorialHintsErrand.h"

#include "engine/core/World.h"
#include "game/screens/tutorial/Hints.h"

namespace storeyline {

std::optional<ErrandTarget> TutorialHintsErrand::Next(engine::World& world, const engine::Vector3& builder) {
    bool pointedAt = false;
    for (auto* car : world.FindObjectsOfType<game::CarHintPoint>())
        if (car->IsActive && car->HasArrow) pointedAt = true;
    if (!pointedAt) return std::nullopt;
    return charge_.Next(world, builder);
}

}  // namespace storeyline
