/*
 * Gives the builder's next walking target for newspapers. What the hands hold decides the
 * direction, so collecting and delivering need no state between calls.
 */
#include "app/autoplay/PostErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/residents/activity/PostDropSource.h"
#include "game/residents/activity/ProductStack.h"
#include "game/unit/player/Player.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace storeyline {

std::optional<ErrandTarget> PostErrand::Next(engine::World& world, const engine::Vector3&) {
    auto* player = world.FindObjectOfType<game::Player>();
    auto* hands = player ? player->gameObject().GetComponent<game::UnitStackHolder>() : nullptr;
    if (!hands) return std::nullopt;
    const auto papers = game::ProductTypeEnum::NewsPaper;
    if (hands->Count > 0) {
        // Hands full of another product can neither take papers nor post them, so the errand
        // stands aside.
        if (hands->ProductType != papers) return std::nullopt;
        for (auto* post : world.FindObjectsOfType<game::PostDropSource>())
            if (auto* box = post->productStack.Get())
                return ErrandTarget{box->transform().position(), 0.3f};
        return std::nullopt;
    }
    // The builder's position is not used: the first giving stack found with papers wins, not the
    // nearest.
    for (auto* stack : world.FindObjectsOfType<game::ProductStack>())
        if (stack->giver && stack->productType == papers && stack->HaveProducts())
            return ErrandTarget{stack->transform().position(), 0.3f};
    return std::nullopt;
}

}  // namespace storeyline
