#include "game/abilities/boosters/UnitBoosters.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<UnitBoosters> STOREYLINE_UNIQUE_NAME(registration)("UnitBoosters");

void UnitBoosters::Start() { BuildMap(); }

void UnitBoosters::BuildMap() {
    byType_.clear();
    for (const auto& booster : Boosters)
        if (auto* b = booster.Get()) byType_.try_emplace(b->BoosterType, booster);
    mapped_ = true;
}

Booster* UnitBoosters::Get(game::BoosterType type) {
    // A pick-up can be collected in the frame the player appears, before its first Start.
    if (!mapped_) BuildMap();
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.Get();
}

void UnitBoosters::Activate(game::BoosterType type) {
    Booster* booster = Get(type);
    if (!booster) return;
    if (booster->Active) booster->Deactivate();
    booster->Activate();
}

}  // namespace game
