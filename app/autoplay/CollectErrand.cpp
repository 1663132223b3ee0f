#include "app/autoplay/CollectErrand.h"

#include "app/autoplay/BuyErrand.h"
#include "app/autoplay/ElevatorErrand.h"
#include "app/autoplay/SiteErrands.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "game/construction/flow/LevelCompletingZone.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/economy/pickups/Collectable.h"

#include <algorithm>
#include <cmath>

namespace storeyline {

namespace {
// Simulated seconds spent walking at one pick-up (while collecting is the errand followed) before it
// counts as out of reach.
constexpr double kGiveUpSeconds = 10;
// A height difference that is another storey, and what reaching it costs, as a squared walk (30 m).
constexpr float kStorey = 1.5f;
constexpr float kRideCost = 900.0f;
// On the way to pay, or with bags on its back, the builder still takes pick-ups this close (squared, on its
// storey) and no others: a site that keeps dropping coins would otherwise call it back from every trip to a
// zone, for minutes; and the coins of a worker's garbage car fall by the car's drop, which takes trash
// bags too, so a builder fetching them lost its litter to the wrong truck.
constexpr float kOnTheWay = 16.0f;
}  // namespace

std::optional<ErrandTarget> CollectErrand::Next(engine::World& world, const engine::Vector3& builder) {
    // Pick-ups come back from their pool as new ones, so an old verdict only stands while one lies still.
    targets_.Forget([](const game::Collectable& c) { return !c.gameObject().activeInHierarchy(); });

    // Once the way out is open the wallet is about to start over with the next level: money waiting on a
    // pile is left where it is, as a player heading for the exit would.
    const auto exits = world.FindObjectsOfType<game::LevelCompletingZone>();
    const bool leaving = std::any_of(exits.begin(), exits.end(), [](auto* zone) { return !zone->playerEntered(); });
    auto* nav = world.FindService<engine::NavMeshWorld>();
    const bool elsewhere = (buy_ && buy_->OnItsWay(world)) || BagsOnTheBuildersBack(world) > 0;
    game::Collectable* nearest = nullptr;
    float best = 0;
    for (auto* c : world.FindObjectsOfType<game::Collectable>()) {
        auto* parent = c->transform().parent();
        if (leaving && parent && parent->gameObject().GetComponent<game::CollectablesPalette>()) continue;
        // Thrown, flying or taken pick-ups have their collider off.
        auto* collider = c->ColliderOf();
        if (!collider || !collider->enabled() || !c->CanBeCollectedBy(game::CollectorType::Player) || targets_.GivenUp(*c) ||
            !WithinReach(world, builder, c->transform().position()))
            continue;
        // A pick-up thrown past the ground's edge falls for ever; a builder walking after it falls too.
        if (nav && nav->anyBuilt() && !nav->SamplePosition(c->transform().position())) continue;
        engine::Vector3 d = c->transform().position() - builder;
        // Everything on the builder's storey first: a pick-up on another is an elevator ride away.
        const float storeyDetour = std::abs(d.y) > kStorey ? kRideCost : 0.0f;
        d.y = 0;
        float distance = glm::dot(d, d) + storeyDetour;
        if (elsewhere && distance > kOnTheWay) continue;
        if (!nearest || distance < best) {
            nearest = c;
            best = distance;
        }
    }
    if (!nearest) {
        targets_.Reset();
        return std::nullopt;
    }
    if (!targets_.Follow(*nearest, world.timeAsDouble(), kGiveUpSeconds)) return std::nullopt;
    // Walk right onto it: the pick-up reach takes it on the way.
    return ErrandTarget{nearest->transform().position(), 0.0f};
}

}  // namespace storeyline
