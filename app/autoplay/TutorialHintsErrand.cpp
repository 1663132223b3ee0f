#include "app/autoplay/TutorialHintsErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/screens/tutorial/Hints.h"
#include "game/ui/hints/HintArrow.h"

namespace storeyline {

std::optional<ErrandTarget> TutorialHintsErrand::Next(engine::World& world, const engine::Vector3& builder) {
    // An arrow the player sees: a point keeps its arrow mark after the arrow is taken away (so it gets no
    // second one), and the cars that park there later have no arrow over them.
    bool pointedAt = false;
    const auto hints = world.FindObjectsOfType<game::MultipleHint>();
    for (auto* car : world.FindObjectsOfType<game::CarHintPoint>()) {
        if (!car->IsActive || !car->HasArrow) continue;
        for (auto* hint : hints)
            if (auto* arrow = hint->ArrowOf(*car); arrow && arrow->gameObject().activeInHierarchy()) pointedAt = true;
    }
    if (!pointedAt) return std::nullopt;
    return charge_.Next(world, builder);
}

}  // namespace storeyline
