/*
 * Cancels a command chain unless the floor design or variant behind its signal is of the wanted
 * kind. The base classes do the lookup and the cancelling, while subclasses supply only the
 * premium or plain condition. Missing data cancels as well, so a chain goes on only when a design
 * was actually found.
 */
#include "game/offers/OfferChecks.h"

#include "engine/core/GameObject.h"
#include "game/construction/building/BuildingLevelDesignSelection.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/building/FloorDesign.h"
#include "game/construction/design/DesignVariant.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/construction/flow/LevelArea.h"
#include "game/foundation/levels/LevelInstanceParent.h"

#include <algorithm>

namespace game {

const FloorDesign* BuildingLevelDesignCheck::Design() const {
    auto* level = Signal ? Signal->BuildingLevel : nullptr;
    auto* base = level ? level->Base.Get() : nullptr;
    auto* selection = base ? base->DesignSelection.Get() : nullptr;
    return selection ? selection->SelectedDesign.get() : nullptr;
}

void BuildingLevelDesignCheck::Execute() {
    const FloorDesign* design = Design();
    if (!design || !Passes(*design)) Cancel(true);
}

bool SimpleLevelDesignCheck::Passes(const FloorDesign& design) const { return !design.Premium; }

bool VipLevelDesignCheck::Passes(const FloorDesign& design) const { return design.Premium; }

bool DesignSelectionCheck::Suitable() const {
    auto* variant = Signal ? Signal->Variant : nullptr;
    if (!variant) return false;
    auto* building = variant->gameObject().GetComponent<OneStoryBuilding>();
    auto* area = CurrentLevelArea(LevelParent);
    if (!building || !area) return false;
    const auto& list = area->OneStoreyBuildings;
    // Compared by identity, so a building outside the current area's list is refused.
    return std::any_of(list.begin(), list.end(), [&](const auto& b) { return b.Get() == building; });
}

void DesignSelectionCheck::Execute() {
    // Suitable must come first: it establishes that Signal and Variant are not null before they
    // are read here. A premium variant where WantsPremium is false cancels.
    if (!Suitable() || Signal->Variant->Premium != WantsPremium()) Cancel(true);
}

}  // namespace game
