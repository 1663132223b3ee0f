#include "game/construction/elevator/FixedElevatorShaft.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/elevator/Elevator.h"
#include "game/construction/elevator/ElevatorLevels.h"

namespace game {

static const engine::ComponentRegistration<FixedElevatorShaft> registration("FixedElevatorShaft");

void FixedElevatorShaft::Start() {
    if (!elevator) elevator = gameObject().GetComponent<Elevator>();
    auto* e = elevator.Get();
    if (!e || !e->Levels) return;
    e->Initialize();
    // A template that cannot be built adds nothing; stop rather than try for ever.
    for (size_t before = e->Levels->List.size(); static_cast<int>(before) < levelsCount; before++) {
        e->AddLevel();
        if (e->Levels->List.size() == before) break;
    }
}

}  // namespace game
