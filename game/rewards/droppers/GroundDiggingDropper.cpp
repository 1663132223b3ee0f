/*
 * Gathers an area's live pieces, turns their table drops off, lets ChoosePaying pick the paying
 * ones and, when one of these is dug, starts a drop for it.
 */
#include "game/rewards/droppers/GroundDiggingDropper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/digging/BaseShovelDiggable.h"
#include "game/construction/digging/GroundDigging.h"
#include "game/economy/drops/IDropSystem.h"
#include "game/rewards/droppers/BudgetDrops.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<GroundDiggingDropper> STOREYLINE_UNIQUE_NAME(registration)("GroundDiggingDropper");

void GroundDiggingDropper::Awake() {
    if (!ground) ground = gameObject().GetComponent<GroundDigging>();
}

void GroundDiggingDropper::Initialize() {
    // Called again, it must not pay a piece twice.
    connections_.Clear();
    droppable_.clear();
    GroundDigging* area = ground.Get();
    if (!area) return;
    std::vector<BaseShovelDiggable*> pieces;
    for (auto& piece : area->Diggables()) {
        if (!piece) continue;
        pieces.push_back(piece.Get());
        // DropSystem checks this flag for table drops but not in DropSequence, so a chosen piece
        // can still pay.
        piece->SetDropDisabled(true);
        connections_ += piece->OnDigging.Subscribe([this](BaseShovelDiggable& dug) { OnDigging(dug); });
    }
    droppable_ = ChoosePaying(pieces, Count);
}

void GroundDiggingDropper::OnDigging(BaseShovelDiggable& piece) {
    if (!DropSystem_) return;
    if (std::find(droppable_.begin(), droppable_.end(), &piece) == droppable_.end()) return;
    // One object carries the whole Value: with Value 20 a chosen piece throws a single pick-up of
    // 20, not twenty.
    DropSystem_->DropSequence(piece, DropType, 1, Value);
}

}  // namespace game
