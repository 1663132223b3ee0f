/*
 * Grows the shaft level by level and retires it at the end. Initialize empties the list and may
 * add the first level. AddLevel lets ElevatorLevels build and place the level, then sends the
 * cabin to its top. Deactivate turns the zones off before the shrinking starts.
 */
#include "game/construction/elevator/Elevator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/elevator/CabinMovement.h"
#include "game/construction/elevator/ElevationZone.h"
#include "game/construction/elevator/ElevatorAnimations.h"
#include "game/construction/elevator/ElevatorLevel.h"
#include "game/construction/elevator/ElevatorLevels.h"

namespace game {

static const engine::ComponentRegistration<Elevator> STOREYLINE_UNIQUE_NAME(registration)("Elevator");

void Elevator::Awake() {
    if (!Levels) Levels = gameObject().GetComponentInChildren<ElevatorLevels>(true);
}

void Elevator::Initialize() {
    auto* levels = Levels.Get();
    if (!levels) return;
    levels->List.clear();
    if (addLevelOnInitialization) AddLevel();
}

void Elevator::AddLevel() {
    auto* levels = Levels.Get();
    if (!levels) return;
    // The flag goes along on every call, not just the first, because it also shifts where the
    // later levels stand.
    ElevatorLevel* level = levels->AddLevel(*this, addLevelOnInitialization);
    // The platform waits at the bottom of a one-level shaft until the first ride.
    if (level && levels->List.size() == 1)
        if (auto* zone = level->BottomElevationZone.Get())
            if (auto* platform = zone->FakePlatform()) platform->SetActive(true);
    // The level is still growing into place: its height is the one it grows to, not its scale now.
    if (level)
        if (auto* cabin = Cabin.Get()) {
            // The new level is already listed, so a size of 1 means it is the first. This has to
            // match the height choice in ElevatorLevels::AddLevel, or the cabin stops off the top.
            bool first = addLevelOnInitialization && levels->List.size() == 1;
            cabin->Move(level->transform().position(), LevelPosition::Top,
                        first ? levels->FirstLevelHeight : levels->LevelHeight, {});
        }
}

void Elevator::Deactivate() {
    if (auto* levels = Levels.Get())
        for (auto& level : levels->List)
            if (auto* l = level.Get()) l->DisableZones();
    // The callback holds a reference rather than a pointer, as the elevator may be gone before the
    // tween ends.
    engine::Ref<engine::GameObject> self(&gameObject());
    if (!Animations) {
        gameObject().SetActive(false);
        return;
    }
    Animations->ElevatorScaleDown(transform()).OnComplete([self] {
        if (auto* go = self.Get()) go->SetActive(false);
    });
}

}  // namespace game
