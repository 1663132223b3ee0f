/*
 * Shows a wall piece and plays its fall when it is executed.
 */
#include "game/construction/sections/AutoWallSection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/animations/BuildingAnimations.h"

namespace game {

static const engine::ComponentRegistration<AutoWallSection> STOREYLINE_UNIQUE_NAME(registration)("AutoWallSection");

void AutoWallSection::Execute() {
    gameObject().SetActive(true);
    // Without the injected animations the piece simply appears where it stands.
    if (BuildingAnimations_) BuildingAnimations_->SegmentFallAnimation(transform());
}

}  // namespace game
