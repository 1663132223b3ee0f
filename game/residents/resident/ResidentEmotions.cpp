/*
 * Asks the injected emotion pool for an icon above the resident, and does nothing without a pool.
 */
#include "game/residents/resident/ResidentEmotions.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/residents/resident/EmotionPool.h"

namespace game {

static const engine::ComponentRegistration<ResidentEmotions> STOREYLINE_UNIQUE_NAME(registration)("ResidentEmotions");

void ResidentEmotions::CreateEmotion(EmotionType type) {
    // From (1, 0, 3) the default yOffset gives (1, 2, 3).
    if (EmotionPool_) EmotionPool_->Spawn(type, transform().position() + engine::Vector3(0, yOffset, 0));
}

}  // namespace game
