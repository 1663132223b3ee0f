/*
 * Passes the start and finish of each listed base building on as tutorial task events, with an
 * editor event added on finish.
 */
#include "game/construction/onestorey/BaseBuildingObservable.h"

#include "engine/core/Reflection.h"
#include "game/construction/onestorey/BaseBuilding.h"

namespace game {

static const engine::ComponentRegistration<BaseBuildingObservable> STOREYLINE_UNIQUE_NAME(registration)("BaseBuildingObservable");

// Subscribes this early because BaseBuilding raises OnStart from its own Start, and a later
// subscriber would miss it.
void BaseBuildingObservable::Awake() {
    for (auto& ref : _baseBuildings) {
        auto* building = ref.Get();
        if (!building) continue;
        connections_ += building->OnStart.Subscribe([this] { ExecuteTask.Invoke(); });
        connections_ += building->OnFinish.Subscribe([this] {
            FinishTask.Invoke();
            OnCompleete.Invoke();
        });
    }
}

}  // namespace game
