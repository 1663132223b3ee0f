#include "game/construction/floors/LevelUnitsTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/triggers/UnitCollisionTrigger.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<LevelUnitsTracker> STOREYLINE_UNIQUE_NAME(registration)("LevelUnitsTracker");

void LevelUnitsTracker::Start() {
    units_.clear();
    if (!unitCollisionTrigger) return;
    connections_ += unitCollisionTrigger->OnEnter.Subscribe([this](Unit& u) { Enter(u); });
    connections_ += unitCollisionTrigger->OnExit.Subscribe([this](Unit& u) { Leave(u); });
}

void LevelUnitsTracker::OnDestroy() {
    connections_.Clear();
    units_.clear();
}

std::vector<Unit*> LevelUnitsTracker::Units() const {
    std::vector<Unit*> out;
    for (auto& inside : units_) out.push_back(inside.unit);
    return out;
}

void LevelUnitsTracker::Enter(Unit& unit) {
    if (std::any_of(units_.begin(), units_.end(), [&](const Inside& i) { return i.unit == &unit; })) return;
    Inside inside{&unit, unit.OnDestroyed.Subscribe([this](Unit& u) {
                      // When the whole world goes nobody leaves: the floor's closing actions must not run.
                      if (!gameObject().world().tearingDown()) Leave(u);
                  })};
    units_.push_back(std::move(inside));
}

void LevelUnitsTracker::Leave(Unit& unit) {
    auto it = std::find_if(units_.begin(), units_.end(), [&](const Inside& i) { return i.unit == &unit; });
    // Dropping the entry ends its destroyed handler, which may be the one running now: Event runs a copy.
    if (it != units_.end()) units_.erase(it);
    if (units_.empty()) OnLevelEmpty.Invoke();
}

}  // namespace game
