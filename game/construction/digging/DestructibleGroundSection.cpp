/*
 * Clears lumps of ground by turning the usual building steps around: a staged segment disappears
 * and an unstaged one returns. The section adds the particles and the animation, while the segment
 * switches its renderers and collider together through Show(). The two stage types add no
 * behaviour here and are only registered.
 */
#include "game/construction/digging/DestructibleGroundSection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/animations/BuildingParticles.h"

namespace game {

static const engine::ComponentRegistration<DestructibleGroundSection> STOREYLINE_UNIQUE_NAME(section)("DestructibleGroundSection");
static const engine::ComponentRegistration<DestructibleSegment> STOREYLINE_UNIQUE_NAME(segment)("DestructibleSegment");
static const engine::ComponentRegistration<DestructibleGroundStage> STOREYLINE_UNIQUE_NAME(groundStage)("DestructibleGroundStage");
static const engine::ComponentRegistration<DestructionHouseStage> STOREYLINE_UNIQUE_NAME(houseStage)("DestructionHouseStage");

void DestructibleGroundSection::PlayBuildingAnimation(Segment& segment, engine::Transform&) {
    if (BuildingParticles_) BuildingParticles_->GroundSegmentStaging(segment.transform());
    if (BuildingAnimations_) BuildingAnimations_->GroundPeacesAnimation(segment.transform(), {});
}

void DestructibleSegment::Initialize() {
    Segment::Initialize();
    // Show() calls this again on each change, so a collider already set or found is kept.
    if (!collider) collider = gameObject().GetComponent<engine::Collider>();
}

void DestructibleSegment::Show(bool shown) {
    // A stage may unstage its sections before their objects have woken.
    Initialize();
    // Only the renderers and the collider are switched, not the object, so Unstage() can bring the
    // same ground back.
    for (auto& renderer : meshRenderers)
        if (renderer) renderer->SetEnabled(shown);
    if (collider) collider->SetEnabled(shown);
}

void DestructibleSegment::Stage() {
    Staged = true;
    Show(false);
}

void DestructibleSegment::Unstage() {
    Staged = false;
    Show(true);
}

}  // namespace game
