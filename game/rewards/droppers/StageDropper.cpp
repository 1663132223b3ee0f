/*
 * Pays for chosen segments of a stage as they are built. Start subscribes to SegmentStaged and
 * calls Initialize, which runs SetUp at once or on activation; SetUp mutes the sections' table
 * drops and fills droppableSegments, which OnSegmentStaged looks up.
 */
#include "game/rewards/droppers/StageDropper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/stages/Stage.h"
#include "game/economy/drops/IDropSystem.h"
#include "game/rewards/droppers/BudgetDrops.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<StageDropper> STOREYLINE_UNIQUE_NAME(registration)("StageDropper");

void StageDropper::Awake() {
    if (!stage) stage = gameObject().GetComponent<Stage>();
}

void StageDropper::Start() {
    if (Stage* s = stage.Get())
        staged_ = s->SegmentStaged.Subscribe(
            [this](ISection& section, Segment& segment, Stage& staged) { OnSegmentStaged(section, segment, staged); });
    Initialize();
}

void StageDropper::OnDestroy() {
    staged_.Disconnect();
    activated_.Disconnect();
}

void StageDropper::Initialize() {
    Stage* s = stage.Get();
    if (!s) return;
    if (s->Activated) {
        SetUp();
        return;
    }
    activated_ = s->OnActivated.Subscribe([this] {
        activated_.Disconnect();
        SetUp();
    });
}

void StageDropper::SetUp() {
    Stage* s = stage.Get();
    if (!s) return;
    // DropSystem tests this flag before a table drop but not in StageDrop, so the budget still
    // pays in a muted section.
    for (ISection* section : s->Sections) section->SetDropDisabled(true);
    droppableSegments = ChoosePaying(s->Segments, Count);
}

void StageDropper::OnSegmentStaged(ISection& section, Segment& segment, Stage& staged) {
    if (!DropSystem_) return;
    // Until SetUp has run the list is empty and no segment pays; afterwards the unchosen ones pay
    // nothing.
    if (std::find(droppableSegments.begin(), droppableSegments.end(), &segment) == droppableSegments.end()) return;
    DropSystem_->StageDrop(DropType, staged, segment, section.Type(), Value, section);
}

}  // namespace game
