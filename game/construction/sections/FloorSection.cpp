/*
 * Chooses the effects for three kinds of single-segment section. FloorSection seals
 * PlayBuildingAnimation and forwards it to PlaySegmentBuildingAnimation, which the jumpable slab
 * overrides; asphalt derives from SingleSegmentSection and overrides PlayBuildingAnimation itself.
 * An effect whose service is not set is skipped, and the others still play.
 */
#include "game/construction/sections/FloorSection.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/animations/BuildingParticles.h"

namespace game {

static const engine::ComponentRegistration<FloorSection> STOREYLINE_UNIQUE_NAME(floor)("FloorSection");
static const engine::ComponentRegistration<JumpableFloorSection> STOREYLINE_UNIQUE_NAME(jumpable)("JumpableFloorSection");
static const engine::ComponentRegistration<AsphaltSection> STOREYLINE_UNIQUE_NAME(asphalt)("AsphaltSection");

void FloorSection::PlaySegmentBuildingAnimation(Segment& segment, engine::Transform&) {
    if (BuildingParticles_) BuildingParticles_->FloorSegmentStaging(segment.transform());
    if (BuildingAnimations_) BuildingAnimations_->SegmentAnimation(segment.transform());
}

// Replaces the base effects without calling them, so no staging particles are requested here. The
// processor is passed on because the jump needs a place to start from.
void JumpableFloorSection::PlaySegmentBuildingAnimation(Segment& segment, engine::Transform& processor) {
    if (BuildingAnimations_) BuildingAnimations_->SegmentJumpScaleAnimation(segment.transform(), processor);
}

void AsphaltSection::PlayBuildingAnimation(Segment& segment, engine::Transform&) {
    if (BuildingParticles_) BuildingParticles_->FloorSegmentStaging(segment.transform());
    if (BuildingAnimations_) BuildingAnimations_->SegmentScaleAnimation(segment.transform());
}

}  // namespace game
