/*
 * Holds a column above its place while it is built and brings it down at the end. Initialize
 * raises it by height_ and sets lifted_, which tells the finishing paths whether that lift still
 * has to be undone. Processing ends with the completion event, the fall and particles, while
 * auto-completion lowers the column at once.
 */
#include "game/construction/sections/ColumnSection.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/construction/animations/BuildingAnimationsSettings.h"
#include "game/animations/BuildingParticles.h"
#include "game/construction/sections/BuildingZone.h"
#include "game/construction/sections/SectionCollider.h"

namespace game {

static const engine::ComponentRegistration<ColumnSection> STOREYLINE_UNIQUE_NAME(registration)("ColumnSection");

void ColumnSection::Awake() {
    // A box collider already on the object is kept as it is.
    if (!gameObject().GetComponent<engine::BoxCollider>()) FitSectionCollider(gameObject());
}

void ColumnSection::Initialize() {
    if (BuildingZone_) BuildingZone_->gameObject().SetActive(true);
    if (BlockingZone) BlockingZone->SetActive(false);
    ResetSegments();
    // Initialising again must not lift the column twice.
    if (lifted_) {
        // Undone with the old height_, before the settings are read again. With a height of 3, a
        // column placed at 0 goes to 3, back to 0 and up to 3, not to 6.
        Lower();
        if (BuildingZone_) BuildingZone_->transform().SetPosition(BuildingZone_->transform().position() + height_);
    }
    height_ = engine::Vector3(0, AnimationsSettings_ ? AnimationsSettings_->ColumnFallAnimationHeight : 0.0f, 0);
    transform().SetPosition(transform().position() + height_);
    // The opposite shift keeps a marker parented to the column at its own height.
    if (BuildingZone_) BuildingZone_->transform().SetPosition(BuildingZone_->transform().position() - height_);
    lifted_ = true;
}

void ColumnSection::Lower() {
    transform().SetPosition(transform().position() - height_);
    lifted_ = false;
}

void ColumnSection::PlaySegmentEffects(Segment& segment) {
    if (BuildingParticles_) BuildingParticles_->ColumnSegmentStaging(segment.transform());
    if (BuildingAnimations_) BuildingAnimations_->SegmentFallAnimation(segment.transform());
}

void ColumnSection::FinishByProcessing() {
    if (BlockingZone) BlockingZone->SetActive(true);
    if (BuildingZone_) BuildingZone_->Hide();
    completed_ = true;
    // Listeners run with completed_ already set, but before the column starts to fall.
    onCompleted_.Invoke();
    // The fall ends one lift below where it starts: a column never lifted (no stage set it up) stays.
    if (lifted_ && BuildingAnimations_) {
        BuildingAnimations_->ColumnFallAnimation(transform(), Segments());
        // Cleared as the fall is started, so that a later Initialize or AutoCompleteSection does
        // not take the lift off a second time.
        lifted_ = false;
    } else if (lifted_) {
        Lower();
    }
    if (BuildingParticles_) BuildingParticles_->ColumnCompleting(transform());
}

void ColumnSection::AutoCompleteSection() {
    SegmentList::StageRest(segments);
    if (BuildingZone_) BuildingZone_->Hide();
    completed_ = true;
    // A column that has already come down, or was never raised, must not sink below its place.
    if (lifted_) Lower();
}

}  // namespace game
