/*
 * Records a stage's completion and rebuilds the stage from that record. Completion in play sets
 * the state and schedules a save. The saved state and the stage's activation can come in either
 * order, so Deserialize and the OnActivated listener both call RestoreIfOpen, which acts once both
 * are there.
 */
#include "game/construction/stages/StageSaver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/stages/Stage.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<StageSaver> STOREYLINE_UNIQUE_NAME(registration)("StageSaver");
static const SaveTypeRegistration<LevelSaveableState, StageState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.StageState, Storeyline");

void StageSaver::Awake() {
    if (!stage) stage = gameObject().GetComponent<Stage>();
    Stage* s = stage.Get();
    if (!s) return;
    // Listening from creation: the stage may be opened before this object's first frame.
    connections_ += s->OnCompleted.Subscribe([this](Stage&) {
        if (restoring_) return;
        if (!state) state.emplace();
        state->Completed = true;
        ScheduleSave();
    });
    connections_ += s->OnActivated.Subscribe([this] { RestoreIfOpen(); });
}

StageState StageSaver::Serialize() {
    if (!state) state.emplace();
    return *state;
}

void StageSaver::Deserialize(const StageState& saved) {
    state = saved;
    RestoreIfOpen();
}

void StageSaver::RestoreIfOpen() {
    Stage* s = stage.Get();
    // AutoComplete would activate a closed stage itself, so a stage nobody has opened yet waits
    // for its activation.
    if (!s || restoring_ || !state || !state->Completed || s->Completed || !s->Activated) return;
    restoring_ = true;
    s->AutoComplete();
    restoring_ = false;
}

}  // namespace game
