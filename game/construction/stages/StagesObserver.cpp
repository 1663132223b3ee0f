/*
 * Relays the first activation and the first completion among the listed stages as task events,
 * tracking the two independently.
 */
#include "game/construction/stages/StagesObserver.h"

#include "engine/core/Reflection.h"
#include "game/construction/stages/Stage.h"

namespace game {

static const engine::ComponentRegistration<StagesObserver> STOREYLINE_UNIQUE_NAME(registration)("StagesObserver");

void StagesObserver::Awake() {
    for (auto& stage : stages) {
        if (!stage) continue;
        activated_ += stage->OnActivated.Subscribe([this] {
            // Drops the subscriptions to all listed stages, so a second one opening raises
            // nothing.
            activated_.Clear();
            ExecuteTask.Invoke();
        });
        completed_ += stage->OnCompleted.Subscribe([this](Stage&) {
            completed_.Clear();
            FinishTask.Invoke();
            makeConfetti_.Invoke();
        });
    }
}

void StagesObserver::OnDestroy() {
    activated_.Clear();
    completed_.Clear();
}

}  // namespace game
