/*
 * Filters booster offers down to those whose activity runs in the level area held at the moment of
 * the call. The area is looked up afresh for each offer, so the same list can filter differently
 * once the area changes; only the provider that leads to it is cached.
 */
#include "game/economy/boosters/PermanentBoostersAccessibilityChecker.h"

#include "engine/di/Container.h"
#include "game/foundation/levels/LevelInstanceParent.h"

namespace game {

std::vector<PermanentBoosterValue> PermanentBoostersAccessibilityChecker::RemoveInaccessible(
    const std::vector<PermanentBoosterValue>& values) {
    std::vector<PermanentBoosterValue> accessible;
    for (const auto& value : values)
        if (CheckAccessibility(value.Type)) accessible.push_back(value);
    return accessible;
}

IProvider<LevelInstanceParent>* PermanentBoostersAccessibilityChecker::LevelParent() const {
    // A failed lookup leaves the pointer null, so the next call tries again. A provider given to
    // the constructor is used without a container.
    if (!levelParent_ && container_) levelParent_ = container_->TryResolve<IProvider<LevelInstanceParent>>();
    return levelParent_;
}

bool PermanentBoostersAccessibilityChecker::CheckAccessibility(PermanentBoosterType type) const {
    // Null when the area does not implement the sites interface, and the three money kinds then
    // answer false.
    auto* sites = dynamic_cast<const IPermanentBoosterSites*>(CurrentLevelArea<LevelAreaBase>(LevelParent()));
    switch (type) {
        case PermanentBoosterType::GolfMoney:
            return sites && sites->GolfActive();
        case PermanentBoosterType::ParkingMoney:
            return sites && sites->ParkingActive();
        case PermanentBoosterType::GarbageMoney:
            return sites && sites->GarbageActive();
        default:
            return true;
    }
}

}  // namespace game
