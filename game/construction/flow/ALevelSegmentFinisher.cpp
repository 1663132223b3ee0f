#include "game/construction/flow/ALevelSegmentFinisher.h"

#include "engine/core/Reflection.h"
#include "game/ui/tutorial/SaveableCounter.h"

namespace game {

static const engine::ComponentRegistration<DebugLevelSegmentFinisher> debugRegistration("DebugLevelSegmentFinisher");
static const engine::ComponentRegistration<SaveableCounterSegmentFinisher> counterRegistration(
        "SaveableCounterSegmentFinisher");

void ALevelSegmentFinisher::Finish() {
    // Single-use: a second finish (a developer button pressed twice) tells nobody again.
    if (finished_) return;
    Unsubscribe();
    finished_ = true;
    onFinished_.Invoke();
}

void SaveableCounterSegmentFinisher::Subscribe() {
    if (auto* c = counter.Get()) reached_ = c->OnCountReached.AddListener([this] { Finish(); });
}

}  // namespace game
