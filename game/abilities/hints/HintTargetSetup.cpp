#include "game/abilities/hints/HintTargetSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/flow/LevelArea.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/abilities/hints/UniversalHint.h"

namespace game {

static const engine::ComponentRegistration<HintTargetSetup> STOREYLINE_UNIQUE_NAME(registration)("HintTargetSetup");

UniversalHint* HintTargetSetup::Hint() const {
    auto* area = CurrentLevelArea(LevelParent);
    auto* player = area ? area->Player.Get() : nullptr;
    return player ? player->gameObject().GetComponentInChildren<UniversalHint>(true) : nullptr;
}

void HintTargetSetup::SetTarget() {
    if (!target) return;
    pending_.Stop();
    pending_ = StartCoroutine(SetAfterDelay());
}

engine::Routine HintTargetSetup::SetAfterDelay() {
    co_await engine::WaitForSeconds{setTargetDelay};
    if (auto* hint = Hint(); hint && target) hint->SetTarget(target.Get(), price);
}

void HintTargetSetup::RemoveTarget() {
    if (!target) return;
    // A step can end within the delay of its own SetTarget: the arrow it removed must not come back
    // afterwards and point at the old target until another step takes the hint over.
    pending_.Stop();
    if (auto* hint = Hint()) hint->RemoveTarget();
}

}  // namespace game
